// The specification page: the product code and its label, the band change
// over every network's frequencies, the model change (menu reset, network
// message, limits, feature set), the PIN and ESSN keys, the partition
// frequency's display form and the language question of the save.
#include "PageHarness.h"

#include "func/RadioMenu.h"
#include "func/LinkState.h"
#include "pages/SpecificationRules.h"
#include "platform/MessageSink.h"
#include "nls/NLS.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace ralun;
using app::CloseCurrentForm, app::RevertCurrentForm, app::ValidateCurrentForm;

namespace {

class SpecificationPage : public raluntest::PageHarness {
protected:
    static QString Common(const char* column)
    {
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT [%1] FROM CommonData").arg(QString::fromLatin1(column)),
                                      plat::dao::Snapshot);
        return rs->Field(0).toString();
    }
    static void StoreCommon(const char* column, const QVariant& value)
    {
        g_DB->Execute(QStringLiteral("UPDATE CommonData SET [%1] = ?").arg(QString::fromLatin1(column)), {value});
        g_rsCommonData->Requery();
    }
    // The frequencies of a network's table, "Rx/Tx" per row in row order.
    static QStringList Frequencies(int network, const char* base)
    {
        auto rs = g_DB->OpenRecordset(
            QStringLiteral("SELECT RxFreq, TxFreq FROM System%1%2 ORDER BY rowid").arg(network).arg(QString::fromLatin1(base)),
            plat::dao::Snapshot);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->Field(0).toString() + "/" + rs->Field(1).toString();
        return out;
    }
    static void AddFrequencies(int network, const char* base, const char* rx, const char* tx)
    {
        g_DB->Execute(QStringLiteral("INSERT INTO System%1%2 (RxFreq, TxFreq) VALUES (?, ?)")
                          .arg(network)
                          .arg(QString::fromLatin1(base)),
                      {QString::fromLatin1(rx), QString::fromLatin1(tx)});
    }
    static QStringList MenuLabels()
    {
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT CurrentLabel, Checked FROM RadioMenuTreeCurrent ORDER BY rowid"),
                                      plat::dao::Snapshot);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->Field(0).toString() + "|" + rs->Field(1).toString();
        return out;
    }
    // A menu of three entries with their default labels in English, French
    // and German.
    static void MakeMenu()
    {
        raluntest::ClearShippedMenu();
        g_DB->Execute(QStringLiteral("INSERT INTO RadioMenuTreeCurrent (FunctionLabel, CurrentLabel, Checked, "
                                     "DefaultValue, EnglishDefault, FrenchDefault, GermanDefault) VALUES "
                                     "('DTMF', 'DTMF', 1, 1, 'DTMF', 'DTMF FR', 'DTMF DE'), "
                                     "('QUEUE', 'QUEUE', 0, 0, 'QUEUE', 'FILE', 'WARTEN'), "
                                     "('QUIET', 'QUIET', 1, 1, 'QUIET', 'SILENCE', 'RUHE')"));
        raluntest::OwnMenuIsTheFactoryMenu();
    }
    // Changes every menu label and tick away from its default.
    static void EditMenu()
    {
        g_DB->Execute(QStringLiteral("UPDATE RadioMenuTreeCurrent SET CurrentLabel = 'EDITED', Checked = 1 - "
                                     "COALESCE(DefaultValue, 0)"));
    }
    // Chooses a list entry as the user does (the list's click rule runs); an
    // entry the list lacks is added first.
    static void Choose(QComboBox* list, const QString& text)
    {
        if (list->findText(text) < 0)
            list->addItem(text);
        list->setCurrentIndex(list->findText(text));
        QApplication::processEvents();
    }
    app::ConfigPage* OpenPage() { return Open("frmSpecification"); }
    template <class T>
    T* C(app::ConfigPage* page, const char* name)
    {
        T* c = Control<T>(page, name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
};

// The product code after the page opened and a band, bandwidth or model
// was chosen, and its label in either form.
TEST_F(SpecificationPage, ProductCodeAndLabelFollowBandBandwidthAndModel)
{
    const struct {
        const char* stored;    // g_ProductCode before the page opens
        const char* band;      // chosen; empty: none
        const char* bandwidth; // stored bandwidth text
        const char* model;     // chosen; empty: none
        bool valid;
        const char* code;
        const char* label;
    } cases[] = {
        {"KVCH52x21", "", "Universal Band", "", false, "KVCH52x20", "KVC-H2x20"},
        {"KVCH52x20", "K6 (806-870 MHz)", "Universal Band", "", false, "KVCK62x20", "KVC-K2x20"},
        {"KVCH52x20", "H6 (450-530 MHz)", "Universal Band", "", false, "KVCH62x20", "KVC-I2x20"},
        {"KVCH52x20", "", "Wide Band", "", false, "KVCH51x20", "KVC-H1x20"},
        {"KVCH52x20", "", "Universal Band", "4735", false, "KVCH52520", "KVC-H2520"},
        {"KVCH52x20", "L3 (896-941 MHz)", "Universal Band", "4735", true, "KVCL32520", "KV4735"},
        {"KVCH51x27", "", "Wide Band", "4735", true, "KVCH51520", "KV4735"},
        {"KVCH62x24", "", "Universal Band", "", false, "KVCH62x20", "KVC-I2x20"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.stored) + " " + k.band + " " + k.bandwidth + " " + k.model);
        StoreCommon("BandWidth", QString::fromLatin1(k.bandwidth));
        StoreCommon("RadioBand", QStringLiteral("H5 (400-470 MHz)"));
        StoreCommon("RadioModel", QStringLiteral("4740"));
        g_RadioModel = 19;
        g_ProductCode = QString::fromLatin1(k.stored);
        g_ProductCodeValid = k.valid;
        app::ConfigPage* page = OpenPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Common("ProductCode").toStdString(), std::string(k.stored).substr(0, 8) + "0"); // stored at once
        if (*k.band) {
            sink().Push(plat::Answer::Yes);
            QComboBox* band = C<QComboBox>(page, "cboBand");
            Focus(band);
            Choose(band, QString::fromLatin1(k.band));
            Focus(C<QLineEdit>(page, "txtRadioSerialNumber"));
        }
        if (*k.model) {
            QComboBox* model = C<QComboBox>(page, "cboModel");
            Focus(model);
            Choose(model, QString::fromLatin1(k.model));
        }
        EXPECT_EQ(g_ProductCode, QString::fromLatin1(k.code));
        EXPECT_EQ(C<QLabel>(page, "txtProductCode")->text(), QString::fromLatin1(k.label));
        ValidateCurrentForm();
        EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
        EXPECT_EQ(Common("ProductCode"), QString::fromLatin1(k.code));
        page->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sink().Reset();
    }
}

// A band change asks first. Yes zeroes every trunked block frequency of
// every network and the conventional frequencies the new band cannot take;
// No puts the band back and changes nothing. The same band again, or an
// old H band text turned into H5, asks nothing and keeps the frequencies.
TEST_F(SpecificationPage, ABandChangeZeroesTheFrequenciesOfEveryNetwork)
{
    UseNetworks(2, 1);
    AddFrequencies(2, "TrunkedChannelBlocks", "455.00000", "465.00000");
    AddFrequencies(1, "ConventionalChannels", "500.00000", "405.00000");
    AddFrequencies(2, "ConventionalChannels", "405.00000", "520.00000");
    const QStringList blocks1 = Frequencies(1, "TrunkedChannelBlocks");
    ASSERT_FALSE(blocks1.isEmpty());
    ASSERT_NE(blocks1[0], "0/0");

    app::ConfigPage* page = OpenPage();
    QComboBox* band = C<QComboBox>(page, "cboBand");
    QLineEdit* next = C<QLineEdit>(page, "txtRadioSerialNumber");
    ASSERT_EQ(band->currentText(), "H5 (400-470 MHz)");
    const QString question = "By selecting a different Band the Channel Tx and Rx Frequencies may become invalid. If "
                             "you proceed these will be set to 0.00000. Do you wish to proceed?";

    sink().Push(plat::Answer::No);
    Focus(band);
    Choose(band, "H6 (450-530 MHz)");
    Focus(next);
    EXPECT_EQ(shownTexts(), QStringList{question});
    // Yes and No with the information icon, titled "Warning".
    ASSERT_EQ(sink().shown.size(), 1u);
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Information);
    EXPECT_EQ(sink().shown[0].buttonSet, plat::Buttons::Yes | plat::Buttons::No);
    EXPECT_EQ(sink().shown[0].title, "Warning");
    EXPECT_EQ(band->currentText(), "H5 (400-470 MHz)");
    EXPECT_EQ(QApplication::focusWidget(), band);
    EXPECT_EQ(g_BandIndex, 6);
    EXPECT_EQ(Frequencies(1, "TrunkedChannelBlocks"), blocks1);
    EXPECT_EQ(Frequencies(2, "TrunkedChannelBlocks"), QStringList{"455.00000/465.00000"});

    sink().Reset();
    sink().Push(plat::Answer::Yes);
    Choose(band, "H6 (450-530 MHz)");
    Focus(next);
    EXPECT_EQ(shownTexts(), QStringList{question});
    EXPECT_EQ(band->currentText(), "H6 (450-530 MHz)");
    EXPECT_EQ(g_BandCode, "H6");
    EXPECT_EQ(g_BandIndex, 7);
    QStringList zeroed;
    for (int i = 0; i < blocks1.size(); ++i)
        zeroed << "0/0";
    EXPECT_EQ(Frequencies(1, "TrunkedChannelBlocks"), zeroed);
    EXPECT_EQ(Frequencies(2, "TrunkedChannelBlocks"), QStringList{"0/0"});
    EXPECT_EQ(Frequencies(1, "ConventionalChannels"), QStringList{"500.00000/0"});
    EXPECT_EQ(Frequencies(2, "ConventionalChannels"), QStringList{"0/520.00000"});

    // The same band again asks nothing.
    sink().Reset();
    Focus(band);
    Focus(next);
    EXPECT_EQ(shownTexts(), QStringList{});
    page->Unload();

    // Stored older H band texts become H5 without a question.
    StoreCommon("RadioBand", QStringLiteral("HH 440-470 MHz"));
    AddFrequencies(1, "TrunkedChannelBlocks", "445.00000", "445.00000");
    const QStringList before = Frequencies(1, "TrunkedChannelBlocks");
    page = OpenPage();
    band = C<QComboBox>(page, "cboBand");
    EXPECT_EQ(band->currentText(), "HH 440-470 MHz");
    Focus(band);
    Choose(band, "H5 (400-470 MHz)");
    Focus(C<QLineEdit>(page, "txtRadioSerialNumber"));
    EXPECT_EQ(shownTexts(), QStringList{});
    EXPECT_EQ(band->currentText(), "H5 (400-470 MHz)");
    EXPECT_EQ(Frequencies(1, "TrunkedChannelBlocks"), before);
    ValidateCurrentForm();
    EXPECT_EQ(Common("RadioBand"), "H5 (400-470 MHz)");
}

// A zeroing that fails leaves the band, its state and every frequency as
// they were, with the failure reported.
TEST_F(SpecificationPage, AFailedZeroingKeepsTheBand)
{
    UseNetworks(2, 1);
    AddFrequencies(2, "TrunkedChannelBlocks", "455.00000", "465.00000");
    const QStringList blocks1 = Frequencies(1, "TrunkedChannelBlocks");
    g_ProductCode = QStringLiteral("KVCH52x20");
    app::ConfigPage* page = OpenPage();
    QComboBox* band = C<QComboBox>(page, "cboBand");
    g_DB->Execute("CREATE TRIGGER fail_zero BEFORE UPDATE ON System2TrunkedChannelBlocks BEGIN SELECT RAISE(ABORT, "
                  "'disk full'); END");
    sink().Push(plat::Answer::Yes);
    Focus(band);
    Choose(band, "K6 (806-870 MHz)");
    Focus(C<QLineEdit>(page, "txtRadioSerialNumber"));
    ASSERT_EQ(shownTexts().size(), 2);
    EXPECT_TRUE(shownTexts()[1].contains("[Specifications Form - SetFrequenciesToZero]")) << shownTexts()[1].toStdString();
    EXPECT_EQ(band->currentText(), "H5 (400-470 MHz)");
    EXPECT_EQ(g_BandIndex, 6);
    EXPECT_EQ(g_ProductCode, "KVCH52x20");
    EXPECT_EQ(Frequencies(1, "TrunkedChannelBlocks"), blocks1);
    EXPECT_EQ(Frequencies(2, "TrunkedChannelBlocks"), QStringList{"455.00000/465.00000"});
}

// From a KV4730 to a KV4740 the menu labels and ticks go back to their
// defaults; from a KV4740 to a KV4735 they stay.
TEST_F(SpecificationPage, TheMenuIsResetOnlyWhenLeavingTheKV4730)
{
    MakeMenu();
    const QStringList defaults = MenuLabels();
    ASSERT_FALSE(defaults.isEmpty());

    EditMenu();
    const QStringList edited = MenuLabels();
    ASSERT_NE(edited, defaults);
    app::ConfigPage* page = OpenPage();
    QComboBox* model = C<QComboBox>(page, "cboModel");
    Focus(model);
    Choose(model, "4735");
    EXPECT_EQ(g_RadioModel, 18);
    EXPECT_EQ(MenuLabels(), edited);
    page->Unload();

    StoreCommon("RadioModel", QStringLiteral("4730"));
    g_RadioModel = 17;
    page = OpenPage();
    model = C<QComboBox>(page, "cboModel");
    EXPECT_EQ(model->currentText(), "4730");
    EXPECT_EQ(g_SelectedRadioModel, 17);
    Focus(model);
    Choose(model, "4740");
    EXPECT_EQ(g_RadioModel, 19);
    EXPECT_EQ(g_SelectedRadioModel, 19);
    EXPECT_EQ(MenuLabels(), defaults);
    EXPECT_EQ(shownTexts(), QStringList{});
}

// More networks than the new model allows: the message names their number,
// the model and its limit, "network" in the singular for a limit of one;
// every network stays.
TEST_F(SpecificationPage, TheNetworkMessageNamesTheModelsLimit)
{
    UseNetworks(3, 1);
    app::ConfigPage* page = OpenPage();
    QComboBox* model = C<QComboBox>(page, "cboModel");
    Focus(model);
    Choose(model, "4730");
    EXPECT_EQ(shownTexts(), QStringList{"There are already 3 networks defined. The 4730 only supports 1 network. When "
                                        "the radio is programmed only the first 1 network will be programmed."});
    EXPECT_EQ(g_NetworkCount, 3);
    EXPECT_EQ(NetworkLimitMessage(5, "4740", 4),
              "There are already 5 networks defined. The 4740 only supports 4 networks. When the radio is programmed "
              "only the first 4 networks will be programmed.");
}

// The model's limits and feature set: the KV4735 has no PIN and takes 100
// preset calls; opening on KV4730 data disables the language and clears
// the current network's options it lacks; every opening turns a dynamic
// first group into a permanent one on every network.
TEST_F(SpecificationPage, TheModelSetsLimitsAndRepairsTheNetworks)
{
    UseNetworks(2, 2);
    for (int n : {1, 2})
        g_DB->Execute(QStringLiteral("INSERT INTO System%1GroupGridTable (GroupUserProg) VALUES ('Dynamic'), ('Dynamic')").arg(n));
    StoreCommon("UserSecurityPIN", QStringLiteral("1234"));
    app::ConfigPage* page = OpenPage();
    for (int n : {1, 2}) {
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT GroupUserProg FROM System%1GroupGridTable ORDER BY rowid").arg(n),
                                      plat::dao::Snapshot);
        QStringList groups;
        for (; !rs->Eof(); rs->MoveNext())
            groups << rs->Field(0).toString();
        EXPECT_EQ(groups.value(0), "Permanent") << n;
        EXPECT_EQ(groups.value(1), "Dynamic") << n;
    }
    QLineEdit* pin = C<QLineEdit>(page, "txtUserSecurityPIN");
    EXPECT_EQ(pin->text(), "1234");
    EXPECT_TRUE(pin->isEnabled());
    g_MaxPresetCalls = 20;
    QComboBox* model = C<QComboBox>(page, "cboModel");
    Focus(model);
    Choose(model, "4735");
    EXPECT_EQ(pin->text(), "NONE");
    EXPECT_FALSE(pin->isEnabled());
    EXPECT_EQ(g_MaxPresetCalls, 100);
    EXPECT_EQ(g_RadioTier, 5);
    EXPECT_EQ(g_FileFormatVersion, "0205");
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Common("RadioModel"), "4735");
    EXPECT_EQ(Common("UserSecurityPIN"), "NONE");
    page->Unload();

    Store("KLDPTT", -1, 2);
    Store("SiteSelect", -1, 2);
    Store("NightOperationBacklighting", -1, 2);
    Store("CallQueuing", "Full", 2);
    Store("SiteSelect", -1, 1);
    StoreCommon("RadioModel", QStringLiteral("4730"));
    g_RadioModel = 17;
    page = OpenPage();
    EXPECT_FALSE(C<QComboBox>(page, "cboRadioMessageLanguage")->isEnabled());
    EXPECT_FALSE(C<QLabel>(page, "lblRadioMessageLang")->isEnabled());
    EXPECT_FALSE(C<QLineEdit>(page, "txtUserSecurityPIN")->isEnabled());
    EXPECT_EQ(Stored("KLDPTT", 2), "0");
    EXPECT_EQ(Stored("SiteSelect", 2), "0");
    EXPECT_EQ(Stored("NightOperationBacklighting", 2), "0");
    EXPECT_EQ(Stored("CallQueuing", 2), "Last");
    EXPECT_EQ(Stored("SiteSelect", 1), "-1"); // only the current network
}

// The PIN: N gives NONE; over NONE a digit starts a new PIN and Delete does
// nothing; a sixth digit is refused unless part of the text is selected;
// left empty it is NONE. The ESSN: N gives NOT SET, letters beep and are
// dropped, empty gives NOT SET.
TEST_F(SpecificationPage, PinAndEssnKeys)
{
    g_FactoryMode = true;
    app::ConfigPage* page = OpenPage();
    QLineEdit* pin = C<QLineEdit>(page, "txtUserSecurityPIN");
    QLineEdit* serial = C<QLineEdit>(page, "txtRadioSerialNumber");
    Focus(pin);
    EXPECT_EQ(pin->text(), "NONE");
    pin->setCursorPosition(2);
    pin->deselect();
    Key(Qt::Key_Delete);
    EXPECT_EQ(pin->text(), "NONE");
    Type("5");
    EXPECT_EQ(pin->text(), "5");
    Type("x1234");
    EXPECT_EQ(pin->text(), "51234");
    Type("6");
    EXPECT_EQ(pin->text(), "51234");
    pin->setSelection(4, 1);
    Type("6");
    EXPECT_EQ(pin->text(), "51236");
    Type("n");
    EXPECT_EQ(pin->text(), "NONE");
    EXPECT_EQ(pin->selectedText(), "NONE");
    pin->clear();
    Focus(serial);
    EXPECT_EQ(pin->text(), "NONE");
    EXPECT_EQ(shownTexts(), QStringList{});
    Enter(pin, "100000", serial);
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 0 and 99999"});
    EXPECT_EQ(pin->text(), "NONE");

    sink().Reset();
    QLineEdit* essn = C<QLineEdit>(page, "txtESSN");
    ASSERT_TRUE(essn->isVisible());
    Focus(essn);
    essn->clear();
    Type("12a3");
    EXPECT_EQ(essn->text(), "123");
    Type("N");
    EXPECT_EQ(essn->text(), "NOT SET");
    essn->clear();
    Focus(serial);
    EXPECT_EQ(essn->text(), "NOT SET");
    Enter(essn, "16777216", serial);
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 0 and 16777215"});
    EXPECT_EQ(essn->text(), "NOT SET");
    sink().Reset();
    Enter(essn, "16777215", serial);
    EXPECT_EQ(shownTexts(), QStringList{});

    // The serial number's range names both ends.
    Enter(serial, "4294967296", pin);
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 0 and 4294967295"});
    sink().Reset();
    Enter(serial, "4294967295", pin);
    EXPECT_EQ(shownTexts(), QStringList{});
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(Common("ESSN"), "16777215");
    EXPECT_EQ(Common("RadioSerialNumber"), "4294967295");
    EXPECT_EQ(Common("UserSecurityPIN"), "NONE");
}

TEST_F(SpecificationPage, BarFrequencyShowsFiveDecimals)
{
    const struct {
        const char* text;
        const char* separator;
        const char* shown;
    } cases[] = {
        {"430", ".", "430.00000"},      {"430.1", ".", "430.10000"},   {"430.123456", ".", "430.123456"},
        {"430.12345", ".", "430.12345"}, {"0", ".", "0.00000"},         {"430,5", ",", "430,50000"},
        {"430.5", ",", "430.5,00000"},   {"", ".", ".00000"},           {"430.", ".", "430.00000"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(FormatBarFrequency(QString::fromLatin1(k.text), QString::fromLatin1(k.separator)),
                  QString::fromLatin1(k.shown))
            << k.text << " with " << k.separator;
}

// In factory mode the partition frequency is checked against the band: an
// accepted one shows five decimals; one outside the band asks whether to
// keep it, No leaving the typed text selected. In customer mode the
// factory groups are hidden.
TEST_F(SpecificationPage, PartitionFrequencyAndTheFactoryGroups)
{
    app::ConfigPage* page = OpenPage();
    EXPECT_FALSE(C<QWidget>(page, "fraFactory")->isVisible());
    EXPECT_FALSE(C<QWidget>(page, "fraBarAccess")->isVisible());
    page->Unload();

    g_FactoryMode = true;
    g_AccessLevel = 3;
    page = OpenPage();
    EXPECT_TRUE(C<QWidget>(page, "fraBarAccess")->isVisible());
    EXPECT_TRUE(C<QLineEdit>(page, "txtESN")->isEnabled());
    QLineEdit* freq = C<QLineEdit>(page, "txtRxPartitionFrequency");
    QLineEdit* esn = C<QLineEdit>(page, "txtESN");
    EXPECT_EQ(freq->text(), "0.00000");
    Enter(freq, "430", esn);
    EXPECT_EQ(shownTexts(), QStringList{});
    EXPECT_EQ(freq->text(), "430.00000");

    sink().Push(plat::Answer::No);
    Enter(freq, "600", esn);
    EXPECT_EQ(shownTexts(), QStringList{"The frequency entered is outside the type approval range of this radio. Click "
                                        "Yes if you wish to keep the frequency, or No if you want to edit it."});
    for (int i = 0; i < 3; ++i) // the focus comes back, the text is selected
        QApplication::processEvents();
    EXPECT_EQ(freq->text(), "600");
    EXPECT_EQ(freq->selectedText(), "600");
    EXPECT_EQ(QApplication::focusWidget(), freq);
    sink().Reset();
    sink().Push(plat::Answer::Yes);
    Focus(esn);
    EXPECT_EQ(freq->text(), "600.00000");
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(Common("BarFrequency"), "600.00000");
}

// A revert shows the last save again: a model chosen since is undone with
// its state, and the label shows the stored model.
TEST_F(SpecificationPage, ARevertPutsBackTheSavedModel)
{
    app::ConfigPage* page = OpenPage();
    QComboBox* model = C<QComboBox>(page, "cboModel");
    Focus(model);
    Choose(model, "4735");
    EXPECT_EQ(g_RadioModel, 18);
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(model->currentText(), "4740");
    EXPECT_EQ(g_RadioModel, 19);
    EXPECT_EQ(g_SelectedRadioModel, 19);
    EXPECT_EQ(C<QLabel>(page, "txtProductCode")->text(), "KV4740");
    EXPECT_EQ(Common("RadioModel"), "4740");
    EXPECT_EQ(Ticks(2), (std::vector<int>{2, 0, 0, 0}));
    EXPECT_EQ(Images(), std::vector<int>{2});
}

// A new radio message language is saved; the question whether to take the
// menu texts of that language comes once, and No leaves the menu.
TEST_F(SpecificationPage, ANewLanguageAsksAboutTheMenuTexts)
{
    MakeMenu();
    EditMenu();
    const QStringList edited = MenuLabels();
    app::ConfigPage* page = OpenPage();
    QComboBox* language = C<QComboBox>(page, "cboRadioMessageLanguage");
    EXPECT_EQ(language->count(), 6);
    Choose(language, "French");
    sink().Push(plat::Answer::No);
    ValidateCurrentForm();
    EXPECT_EQ(shownTexts(),
              QStringList{"Do you wish to replace the menu text with the defaults for the newly selected language?"});
    EXPECT_EQ(Common("RadioMessageLanguage"), "French");
    EXPECT_EQ(MenuLabels(), edited);
    EXPECT_EQ(Ticks(2), (std::vector<int>{1, 0, 0, 0}));
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_EQ(shownTexts(), QStringList{});

    Choose(language, "German");
    sink().Push(plat::Answer::Yes);
    ValidateCurrentForm();
    EXPECT_EQ(MenuLabels(), (QStringList{"DTMF DE|" + edited[0].section('|', 1), "WARTEN|" + edited[1].section('|', 1),
                                         "RUHE|" + edited[2].section('|', 1)}));

    // A save during a QEL import writes but leaves the tick.
    g_PageTicks = {};
    g_QELImport = true;
    ValidateCurrentForm();
    g_QELImport = false;
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Ticks(2), (std::vector<int>{0, 0, 0, 0}));
}

} // namespace
