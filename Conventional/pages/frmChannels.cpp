// Channels page: the radio's conventional channels in one grid over
// ChannelTable, each cell checked when it is left and written at once; Add,
// Delete and Repeat over the identifier pool that channels share with scan
// groups; copy and paste of channels as tab-separated text. A new
// identifier is carried into every table and setting that refers to the
// channel, and the page's revert point covers those references too.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/ChannelLists.h"
#include "data/DataFunc.h"
#include "func/BusyState.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "nls/NLS.h"
#include "ui_frmChannels.h"
#include "validation/ChannelValidators.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <set>

namespace mavek {

namespace {

// The grid's columns.
enum Column { cId, cName, cRx, cTx, cRxCode, cTxCode, cDeviation, cPower, cSquelch, cNetwork, cSecure, kColumns };

// The order must be that of the Column values: a column number indexes this array, and the paste
// builds its SQL from it with the values in the same order.
const char* const kFields[kColumns] = {"ChanID",       "ChanName",     "RxFreq",  "TxFreq",     "CTCSS_DCS_Rx", "CTCSS_DCS_Tx",
                                       "TxDeviation",  "TxPowerLevel", "Squelch", "Network_ID", "SecureMode"};

const QString kQuery = QStringLiteral("SELECT * FROM ChannelTable;");

// The settings that hold a channel identifier.
QStringList channelSelectionKeys()
{
    return {QStringLiteral("txtChannelSelection1"), QStringLiteral("txtChannelSelection2"),
            QStringLiteral("txtChannelSelection3"), QStringLiteral("txtChannelSelection4")};
}
// The fifteen settings that hold the members of the background scan group, txtMember1 to
// txtMember15. Deleting a channel is refused while one of them names it.
QStringList memberKeys()
{
    QStringList keys;
    for (int m = 1; m <= 15; ++m)
        keys << QStringLiteral("txtMember%1").arg(m);
    return keys;
}
// Both moveReferences and the page's revert point take their keys from here, so a setting added to
// this list is renumbered and reverted alike.
QStringList referenceKeys()
{
    return channelSelectionKeys() + QStringList{QStringLiteral("txtSwitchToChannel")} + memberKeys();
}

QString none() { return NLSFmt(QStringLiteral("NONE")); }
QString noneInitial() { return NLSNoneInitial().toUpper(); }

// Compares with the first letter of the translated NONE in capitals; keyPress raises the key to
// upper case before it calls this. An empty initial matches no key.
bool isNoneInitial(int16_t key)
{
    const QString initial = noneInitial();
    return !initial.isEmpty() && initial.at(0).unicode() == static_cast<char16_t>(key);
}

// A stored text that holds channel `id` as a number.
bool holdsChannel(const QVariant& value, int id)
{
    // The flag separates a text that is not a number from a real 0. " 12" and "012" both hold
    // channel 12, while "NONE" or an empty text holds no channel.
    bool ok = false;
    const int n = value.toString().trimmed().toInt(&ok);
    return ok && n == id;
}

// Findings of one pasted row.
enum Finding : unsigned {
    // A finding is one bit, so a row can carry several and the rows can be combined with OR. A row
    // whose ID is in use and whose receive frequency is invalid gives 2 + 32 = 34.
    NotChannelData = 1u << 0,
    IdInUse = 1u << 1,
    IdInvalid = 1u << 2,
    NameInUse = 1u << 3,
    NameInvalid = 1u << 4,
    RxInvalid = 1u << 5,
    TxInvalid = 1u << 6,
    RxCodeInvalid = 1u << 7,
    TxCodeInvalid = 1u << 8,
    DeviationInvalid = 1u << 9,
    PowerInvalid = 1u << 10,
    SquelchInvalid = 1u << 11,
    NetworkInvalid = 1u << 12,
    SecureModeInvalid = 1u << 13,
};

// Builds the column descriptions in the order of Column. Field names and key filters are then
// added by index, so inserting a column means changing the enum, kFields and this list together.
std::vector<app::GridColumn> channelColumns(const std::function<int16_t(int, int16_t)>& filter,
                                            const std::function<QStringList()>& tones)
{
    // Changes the display, not the stored text. A stored 151.5 shows as 151.50000, or 151,50000
    // when the decimal symbol is a comma; a text that is not a number shows as it is.
    const auto frequency = [](const QVariant& v) {
        const std::optional<double> n = LocaleNumber(v.toString());
        if (!n)
            return v.toString();
        QString text = QString::number(*n, 'f', 5);
        if (!g_DecimalSymbol.isEmpty())
            text.replace(QLatin1Char('.'), g_DecimalSymbol);
        return text;
    };
    std::vector<app::GridColumn> columns = {
        {.caption = QStringLiteral("ID"), .maxLength = 3},
        {.caption = QStringLiteral("Channel Name"), .maxLength = 8},
        {.caption = QStringLiteral("Rx Freq (MHz)"), .maxLength = 10, .format = frequency},
        {.caption = QStringLiteral("Tx Freq (MHz)"), .maxLength = 10, .format = frequency},
        {.caption = QStringLiteral("CTCSS/DCS Rx"), .maxLength = 6, .dropDown = tones},
        {.caption = QStringLiteral("CTCSS/DCS Tx"), .maxLength = 6, .dropDown = tones},
        {.caption = QStringLiteral("Tx Deviation"), .maxLength = 10},
        {.caption = QStringLiteral("Power Level"), .maxLength = 10},
        {.caption = QStringLiteral("Squelch Level"), .maxLength = 10},
        {.caption = QStringLiteral("Network ID"), .maxLength = 4},
        {.caption = QStringLiteral("Secure Mode"), .maxLength = 10},
    };
    for (int c = 0; c < kColumns; ++c) {
        columns[static_cast<size_t>(c)].field = QString::fromLatin1(kFields[c]);
        // The column number is captured by value, so one shared keyPress can tell which column the
        // key was typed in.
        columns[static_cast<size_t>(c)].filter = [filter, c](int16_t key) { return filter(c, key); };
    }
    // The value lists are given at load; a column with one shows a list.
    for (const int c : {cDeviation, cPower, cSquelch, cSecure})
        columns[static_cast<size_t>(c)].valueList = {{QString(), QString()}};
    return columns;
}

// Cells are checked by CheckCell and written as they are left, so RowRules reads the table and not
// a pending copy. Beside the table the page maintains the identifier pool: adding, repeating and
// pasting tag identifiers, deleting frees them, renumbering goes through MoveIdent, and a revert
// builds the channels' part of the pool anew.
class frmChannels : public GridPage {
public:
    // The tables under revertAlso are those moveReferences writes. A table added there must be
    // added here too, or a revert would bring back the old channel identifiers while that table
    // kept the new ones. Of StaticDataTable just the keys that refer to channels take part, so
    // other settings are left alone.
    frmChannels()
        : GridPage({.table = QStringLiteral("ChannelTable"),
                    .checkText = QStringLiteral("grdChannelGrid_BeforeColUpdate "),
                    .columns = channelColumns([this](int c, int16_t key) { return keyPress(c, key); },
                                              [] { return toneList(); }),
                    .shared = {&g_rsChannel, kQuery},
                    .revertAlso = {{.table = QStringLiteral("ChannelSelectionTable")},
                                   {.table = QStringLiteral("ScanGroupTable")},
                                   {.table = QStringLiteral("NetworkTable")},
                                   {.table = QStringLiteral("BirdieChannelTable")},
                                   {.table = QStringLiteral("StaticDataTable"),
                                    .keyField = QStringLiteral("FieldID"),
                                    .keys = referenceKeys()}}})
    {
        // The grid is created by setupUi, so it has to run before the grid is bound and given its
        // clipboard handlers.
        ui.setupUi(this);
        BindGrid(ui.grdChannelGrid);
        KitGrid& grid = *ui.grdChannelGrid;
        grid.SetCurrentRowJoinsSelection(true);
        using C = app::KitGrid::Clipboard;
        grid.SetClipboardHandler(C::Copy, [this] { CopyChannels(); }, [this] { return CanCopy(); });
        grid.SetClipboardHandler(C::Paste, [this] { PasteChannels(); }, [this] { return CanPaste(); });
        grid.SetClipboardHandler(C::SelectAll, [this] { SelectAllChannels(); });
    }

    void cmdAdd_Click() override;
    void cmdDelete_Click() override;
    void cmdRepeat_Click() override;

protected:
    // The page moves 100 twips left when it does not fit beside the tree.
    int FitMoveTwips() const override { return 100; }
    void LoadValues() override;
    void RevertBody() override;
    bool CheckCell(int row, int column, const QString& oldText, QString& text) override;
    bool RowRules() override;
    int MaxRows() const override { return MaxChannels(g_RadioModel); }
    std::vector<std::pair<QString, QVariant>> NewRow() const override;

private:
    using KitGrid = app::KitGrid;

    static QStringList toneList();
    int16_t keyPress(int column, int16_t key);
    void moveReferences(int from, int to);
    void checkTxDev();
    void fillValueLists();
    void rebuildPool();
    // The model's limit and a free ident (each refusal with its message).
    static bool canAddChannel();
    // Another cell of the row written at once, and shown.
    void setCell(int row, int column, const QString& text) { Model()->WriteCell(row, column, text); }
    // A cell that is not a number reads as 0, which lies outside the identifiers 1 to 509 of the
    // pool.
    int channelId(int row) const { return Model()->CellText(row, cId).toInt(); }
    // The caller owns the snapshot. Later writes to the table do not show in it, so a caller that
    // needs current rows must ask again.
    std::unique_ptr<plat::dao::Recordset> channels() const
    {
        return g_DB->OpenRecordset(QStringLiteral("SELECT * FROM ChannelTable ORDER BY rowid"), plat::dao::Snapshot);
    }

    // The clipboard.
    bool CanCopy() const { return !ui.grdChannelGrid->SelectedRowsInOrder().empty(); }
    // Two lines are the least that can be pasted: the heading line and one channel.
    bool CanPaste() const { return GetGridClipboard().size() >= 2; }
    void CopyChannels();
    void PasteChannels();
    void SelectAllChannels();
    QStringList captions() const;
    QStringList GetGridClipboard() const;
    unsigned GetChannelsClipboard(QStringList& rows, std::vector<unsigned>& findings);
    unsigned ValidateChannelData(QStringList& fields);
    int GetChannelColumnValueItemIndex(int column, const QString& text) const;
    void WriteChannelData(int count, bool overwrite, const QStringList& rows, const std::vector<unsigned>& findings);

    Ui::frmChannels ui;
};

// --- Load -----------------------------------------------------------------------------

QStringList frmChannels::toneList() { return app::ToneTexts(*g_DB, QStringLiteral("DCS_CTCSSTable")); }

// The lists depend on the bandwidth and on the option board setting, so they are filled at load
// and not in the constructor.
void frmChannels::fillValueLists()
{
    Model()->SetValueList(cDeviation, app::DeviationCodes(g_Bandwidth == 2));
    Model()->SetValueList(cPower, app::PowerLevelCodes());
    Model()->SetValueList(cSquelch, app::SquelchCodes());
    std::vector<std::pair<QString, QString>> secure = {{QStringLiteral("0"), NLSFmt(QStringLiteral("NONE"))},
                                                       {QStringLiteral("1"), NLSFmt(QStringLiteral("Scrambler"))}};
    // Encryption is offered when the option board setting is "2"; without it the list ends at
    // Scrambler, and a pasted "Encryption" finds no entry and is replaced by 0.
    if (GetStaticData(QStringLiteral("txtOptionBoardID")) == QLatin1String("2"))
        secure.emplace_back(QStringLiteral("2"), NLSFmt(QStringLiteral("Encryption")));
    Model()->SetValueList(cSecure, secure);
}

void frmChannels::checkTxDev()
{
    app::Trapped(QStringLiteral("Conventional Channels CheckTxDev"), [] {
        // Execute returns the number of changed records, so the message appears when at least one
        // channel was changed from 3 to 2.
        const long changed = g_DB->Execute(
            QStringLiteral("UPDATE ChannelTable SET TxDeviation = '2' WHERE TxDeviation = '3'"));
        if (changed > 0)
            NLSMsgBox(NLSFmt(QStringLiteral("Narrow band is invalid, all Narrow bands have been set to Medium bands")), 64);
    });
}

void frmChannels::LoadValues()
{
    // The deviation code 3 is kept with bandwidth 2 alone. NewRow and the paste follow the same
    // rule when they choose a default.
    if (g_Bandwidth != 2)
        checkTxDev();
    fillValueLists();
    // The tone list's first entry stands for no signalling, in the user's
    // language.
    app::NameNoToneRow(*g_DB, QStringLiteral("DCS_CTCSSTable"));
    // The revert point is taken after the repair above.
    GridPage::LoadValues();
}

// --- Typing and cell checks --------------------------------------------------------------

int16_t frmChannels::keyPress(int column, int16_t key)
{
    // The result 0 drops the key, and it is also the result when the body fails.
    return app::Trapped<int16_t>(QStringLiteral("grdChannelGrid_KeyPress "), 0, [&]() -> int16_t {
        // Backspace, Tab and Enter pass in all columns, before the rules of the single columns
        // apply.
        if (key == 8 || key == 9 || key == 13)
            return key;
        // Letters become capitals here, which gives names in capitals and lets isNoneInitial
        // compare directly.
        key = static_cast<int16_t>(QChar(static_cast<char16_t>(key)).toUpper().unicode());
        switch (column) {
        case cId:
            return CheckForNumericKeys(key);
        case cRx:
        case cTx: {
            // A point stands in when no decimal symbol is set. A symbol of more than one character
            // matches no key, which leaves the digits.
            const QString symbol = g_DecimalSymbol.isEmpty() ? QStringLiteral(".") : g_DecimalSymbol;
            if ((key >= '0' && key <= '9') || (symbol.size() == 1 && symbol.at(0).unicode() == key))
                return key;
            return 0;
        }
        case cRxCode:
        case cTxCode:
            // The codes come from the drop-down list, so typed keys are dropped. The initial of
            // NONE is a shortcut that selects that entry; if it is not found, the maximum with 0
            // picks the first entry, the one for no signalling.
            if (isNoneInitial(key))
                if (auto* combo = qobject_cast<QComboBox*>(ui.grdChannelGrid->Editor()))
                    combo->setCurrentIndex(std::max(combo->findText(none()), 0));
            return 0;
        case cNetwork:
            if (key >= '0' && key <= '9')
                return key;
            // Letters do not pass in this column, so the initial fills in the whole word at once.
            if (isNoneInitial(key))
                if (auto* edit = qobject_cast<QLineEdit*>(ui.grdChannelGrid->Editor()))
                    edit->setText(none());
            return 0;
        default:
            return key;
        }
    });
}

// Replaces the identifier wherever another table or setting holds it. All of it runs in one
// transaction, so a failure half way leaves no mix of old and new references. The channel's own
// record is not touched here; CheckCell changes it in the same step.
void frmChannels::moveReferences(int from, int to)
{
    const QString oldId = QString::number(from);
    const QString newId = QString::number(to);
    plat::dao::InTransaction(*g_DB, [&] {
        g_DB->Execute(QStringLiteral("UPDATE ChannelSelectionTable SET ChannelID = ? WHERE ChannelID = ?"), {to, from});
        // The sixteen member columns hold the identifier as text, hence the text parameters here
        // and the numbers for the channel selection and birdie tables.
        for (int m = 1; m <= 16; ++m)
            g_DB->Execute(QStringLiteral("UPDATE ScanGroupTable SET ScanGroupMem%1 = ? WHERE ScanGroupMem%1 = ?").arg(m),
                          {newId, oldId});
        for (const QString& key : referenceKeys())
            g_DB->Execute(QStringLiteral("UPDATE StaticDataTable SET theData = ? WHERE FieldID = ? AND theData = ?"),
                          {newId, key, oldId});
        // The networks' emergency channels hold the identifier as a number.
        std::vector<qint64> networks;
        // The emergency channel is compared in code and not in SQL, because a stored text such as
        // " 12" must count as channel 12. The rows found are collected first and updated by rowid
        // after the reading is done.
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT rowid, EmergencyChannel FROM NetworkTable"),
                                      plat::dao::Snapshot);
        for (; !rs->Eof(); rs->MoveNext())
            if (rs->Field(1).toString() != none() && holdsChannel(rs->Field(1), from))
                networks.push_back(rs->Field(0).toLongLong());
        for (const qint64 rowid : networks)
            g_DB->Execute(QStringLiteral("UPDATE NetworkTable SET EmergencyChannel = ? WHERE rowid = ?"), {newId, rowid});
        g_DB->Execute(QStringLiteral("UPDATE BirdieChannelTable SET BirdieChannelID = ? WHERE BirdieChannelID = ?"),
                      {to, from});
    });
}

// Returning false refuses the entry. On success the text may have been changed to the form to be
// stored, and some columns also fill a neighbouring cell of the row through setCell.
bool frmChannels::CheckCell(int row, int column, const QString& oldText, QString& text)
{
    bool outOfBand = false;
    int32_t distress = 0;
    switch (column) {
    case cId: {
        int16_t accepted = 0;
        if (!ValidateChannelIdent(text, true, false, &accepted))
            return false;
        const int from = oldText.toInt();
        const int to = accepted;
        // The accepted number is written back, so a typed 012 becomes 12.
        text = QString::number(to);
        // Typing the same number again, even with leading zeros, moves nothing.
        if (to != from)
            // The references and the channel's own ident change together.
            MoveIdent(from, to, 1, [&] {
                moveReferences(from, to);
                setCell(row, cId, text);
            });
        return true;
    }
    case cName: {
        // Names are stored padded to 8 characters, so the comparison with the old text needs the
        // padded form. An empty name stays empty.
        const QString padded = text.isEmpty() ? text : PadLeadingBlanks(text, 8);
        // An unchanged name is accepted without validation.
        if (padded == oldText) {
            text = padded;
            return true;
        }
        const auto page = channels();
        if (!ValidateChannelName(padded, true, page.get()))
            return false;
        text = padded;
        return true;
    }
    case cRx: {
        if (!ValidateRxFrequency(text, 2, true, outOfBand, distress))
            return false;
        // Padding and then removing the padding brings differently typed frequencies to one
        // written form before they are stored.
        text = UnPadChannelFreq(PadChannelFreq(text));
        // A transmit frequency that is 0 or not a number counts as not yet set and takes the
        // receive frequency. On a new channel an entry of 151.5 therefore fills both cells, while
        // a transmit frequency already entered stays. Nothing is copied when the validator reports
        // a distress value.
        const std::optional<double> tx = LocaleNumber(Model()->CellText(row, cTx));
        if ((!tx || *tx == 0) && distress == 0)
            setCell(row, cTx, text);
        return true;
    }
    case cTx:
        if (!ValidateTxFrequency(text, 1, true, outOfBand, distress))
            return false;
        text = UnPadChannelFreq(PadChannelFreq(text));
        return true;
    case cRxCode:
    case cTxCode: {
        // The initial alone is accepted as short for NONE, and is replaced first so that the
        // validator sees the full word.
        if (text.toUpper() == noneInitial())
            text = none();
        const bool rx = column == cRxCode;
        // The validator judges a code together with the one in the other direction, so the row's
        // other cell is read before the call.
        const QString other = Model()->CellText(row, rx ? cTxCode : cRxCode);
        if (!ValidateCTCSSDCSCode(text, other, rx ? QStringLiteral("Rx") : QStringLiteral("Tx"), true))
            return false;
        // A receive code is carried over to transmit while transmit has none; a transmit code set
        // earlier is kept.
        if (rx && other == none())
            setCell(row, cTxCode, text);
        return true;
    }
    case cDeviation:
        // The cell text is the translated name, while the validator works on the stored code.
        return ValidateTxDeviation(Model()->StoredOf(cDeviation, text), true);
    case cNetwork:
        // Clearing the cell means no network, stored as the translated NONE.
        if (text.isEmpty()) {
            text = none();
            return true;
        }
        return IsNetworkIDValid(text, true);
    // Power level, squelch and secure mode are chosen from value lists and need no further check.
    default:
        return true;
    }
}

// --- Add, delete, repeat ------------------------------------------------------------------

std::vector<std::pair<QString, QVariant>> frmChannels::NewRow() const
{
    // The identifier is looked up but not yet tagged; the caller tags it once the row exists.
    const int16_t id = NextFreeIdent();
    return {{QStringLiteral("ChanID"), id},
            {QStringLiteral("ChanName"), GetDefaultChannelName(QString::number(id))},
            {QStringLiteral("RxFreq"), QStringLiteral("0")},
            {QStringLiteral("TxFreq"), QStringLiteral("0")},
            {QStringLiteral("CTCSS_DCS_Rx"), none()},
            {QStringLiteral("CTCSS_DCS_Tx"), none()},
            {QStringLiteral("TxDeviation"), g_Bandwidth == 2 ? QStringLiteral("3") : QStringLiteral("2")},
            {QStringLiteral("TxPowerLevel"), QStringLiteral("3")},
            {QStringLiteral("Squelch"), QStringLiteral("0")},
            {QStringLiteral("Network_ID"), none()},
            {QStringLiteral("SecureMode"), QStringLiteral("0")}};
}

// Shared by Add and Repeat. Both conditions are needed: the model's limit counts channels, while
// the identifiers can also run out because scan groups use the same pool.
bool frmChannels::canAddChannel()
{
    if (!CheckMaxChannels())
        return false;
    // The pool ends at 509, so 510 as the next free identifier means that none is left.
    if (NextFreeIdent() == 510) {
        NLSMsgBox(NLSFmt(QStringLiteral("No free IDs, delete a channel to free an ID.")), 64);
        return false;
    }
    return true;
}

void frmChannels::cmdAdd_Click()
{
    app::Trapped(QStringLiteral("cmdAdd_Click"), [this] {
        if (!canAddChannel())
            return;
        KitGrid& grid = *ui.grdChannelGrid;
        // An open cell is finished first. If its text is refused, no row is added and the user
        // stays in the cell.
        if (grid.IsEditing() && !grid.EndEdit())
            return;
        const auto row = NewRow();
        Model()->AddRow(row);
        // The identifier is taken from the first pair of the row, so ChanID must remain first in
        // NewRow. Tagging follows AddRow, so an add that raises an error does not use up an
        // identifier.
        TagIdent(static_cast<int16_t>(row.front().second.toInt()), 1);
        grid.MoveLast();
        grid.setFocus();
    });
}

void frmChannels::cmdRepeat_Click()
{
    app::Trapped(QStringLiteral("cmdRepeat_Click"), [this] {
        if (!canAddChannel())
            return;
        if (Model()->rowCount() == 0)
            return;
        KitGrid& grid = *ui.grdChannelGrid;
        if (grid.IsEditing() && !grid.EndEdit())
            return;
        // Taken after the edit has ended, since ending it may renumber a channel and change which
        // identifier is free.
        const int16_t id = NextFreeIdent();
        // Without a current row the index is -1, and the first row is repeated. The copy gets its
        // own identifier and default name, as both must differ from the source.
        RepeatRow(std::max(grid.CurrentRow(), 0),
                  {{QStringLiteral("ChanID"), id}, {QStringLiteral("ChanName"), GetDefaultChannelName(QString::number(id))}},
                  cRx);
        TagIdent(id, 1);
    });
}

void frmChannels::cmdDelete_Click()
{
    app::Trapped(QStringLiteral("cmdDelete_Click"), [this] {
        KitGrid& grid = *ui.grdChannelGrid;
        // The last channel stays; with none there is nothing to delete.
        if (Model()->rowCount() <= 1)
            return;
        // The open edit is dropped and not checked, since it may belong to the row about to go.
        grid.CancelEdit();
        const int row = std::max(grid.CurrentRow(), 0);
        const int id = channelId(row);
        const QString idText = QString::number(id);

        // The checks for references come first and write nothing, so a refusal leaves the data as
        // it was. The first reference found gives the message and ends the delete.
        auto groups = g_DB->OpenRecordset(QStringLiteral("SELECT * FROM ScanGroupTable"), plat::dao::Snapshot);
        for (; !groups->Eof(); groups->MoveNext())
            for (int m = 1; m <= 16; ++m)
                if (groups->Field(QStringLiteral("ScanGroupMem%1").arg(m)).toString() == idText) {
                    NLSMsgBox(NLSFmt(QStringLiteral("Channel %0:s is a Scan Group member and therefore cannot be deleted!"),
                                     QStringList{idText}),
                              48);
                    return;
                }
        for (const QString& key : memberKeys())
            if (GetStaticData(key).compare(idText, Qt::CaseInsensitive) == 0) {
                NLSMsgBox(NLSFmt(QStringLiteral("Channel %0:s is a Background Scan Group member and therefore cannot be deleted!"),
                                 QStringList{idText}),
                          48);
                return;
            }
        for (const QString& key : channelSelectionKeys())
            if (GetStaticData(key) == idText) {
                NLSMsgBox(NLSFmt(QStringLiteral("Channel %0:s is in use as a specified Channel for a Function Key action "
                                                "and therefore cannot be deleted."),
                                 QStringList{idText}),
                          48);
                return;
            }
        auto networks = g_DB->OpenRecordset(QStringLiteral("SELECT * FROM NetworkTable ORDER BY rowid"), plat::dao::Snapshot);
        for (; !networks->Eof(); networks->MoveNext()) {
            const QVariant emergency = networks->Field(QStringLiteral("EmergencyChannel"));
            // NONE is skipped before the number is compared; a network without an emergency
            // channel does not hold the delete back.
            if (emergency.toString() == none() || !holdsChannel(emergency, id))
                continue;
            const QString network = networks->Field(QStringLiteral("NetworkID")).toString();
            const QString type = networks->Field(QStringLiteral("TxSignallingType")).toString();
            // The message names the signalling type when the network has one; otherwise a second
            // wording leaves it out.
            if (type != none())
                NLSMsgBox(NLSFmt(QStringLiteral("Channel ID %0:s is defined as a %1:s Emergency Channel for Network %2:s "
                                                "and therefore cannot be deleted!"),
                                 QStringList{idText, type, network}),
                          16);
            else
                NLSMsgBox(NLSFmt(QStringLiteral("Channel ID %0:s is defined as an Emergency Channel for Network %1:s and "
                                                "therefore cannot be deleted!"),
                                 QStringList{idText, network}),
                          16);
            return;
        }
        // A selector position does not prevent the delete, unlike the references above. It is set
        // to 0, which the channel selection page shows as NONE, in the same transaction as the
        // removal of the row.
        plat::dao::InTransaction(*g_DB, [&] {
            g_DB->Execute(QStringLiteral("UPDATE ChannelSelectionTable SET ChannelID = 0 WHERE ChannelID = ?"), {id});
            Model()->DeleteRow(row);
        });
        // The identifier is freed after the transaction, so a failed delete leaves it in use.
        FreeIdent(static_cast<int16_t>(id));
        // The row that moved up becomes current. After deleting the last of five rows, index 4,
        // four rows remain and min(4, 3) selects index 3.
        grid.SetCurrent(std::min(row, Model()->rowCount() - 1), std::max(grid.CurrentColumn(), 0));
        grid.setFocus();
    });
}

// --- Save and revert ------------------------------------------------------------------------

bool frmChannels::RowRules()
{
    UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Validating Data Please wait...")));
    struct Row {
        int id;
        QString name, rx, tx;
    };
    // The rows are copied out first because the search for duplicate names compares a row with the
    // ones after it.
    std::vector<Row> rows;
    for (auto rs = channels(); !rs->Eof(); rs->MoveNext())
        rows.push_back({rs->Field(QStringLiteral("ChanID")).toInt(), rs->Field(QStringLiteral("ChanName")).toString(),
                        rs->Field(QStringLiteral("RxFreq")).toString(), rs->Field(QStringLiteral("TxFreq")).toString()});
    // The delete button keeps the last channel, but a table can also be empty when it is loaded,
    // so the rule is tested here as well.
    if (rows.empty()) {
        NLSMsgBox(NLSFmt(QStringLiteral("There must be a least one Channel defined.")), 64);
        return false;
    }
    bool duplicates = false;
    bool outside = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        // 510 lies above the range 1 to 509 of the pool, and a radio that allows mixed signalling
        // cannot have it as a channel.
        if (r.id == 510 && AllowsMixedSignalling(g_RadioModel)) {
            NLSMsgBox(NLSFmt(QStringLiteral("Channel ID 510 cannot be used for a %0:s radio.  Please use another ID."),
                             QStringList{GetStaticData(QStringLiteral("cboRadioModel"))}),
                      64);
            return false;
        }
        int32_t distress = 0;
        bool rxOutside = false;
        bool txOutside = false;
        // The results are not used; the calls serve to set the two out-of-band flags, which lead
        // to a single question after the loop.
        ValidateRxFrequency(r.rx, 2, false, rxOutside, distress);
        ValidateTxFrequency(r.tx, 1, false, txOutside, distress);
        outside = outside || rxOutside || txOutside;
        if ((g_RadioModel == 15 || g_RadioModel == 16) && r.name.trimmed().isEmpty()) {
            NLSMsgBox(NLSFmt(QStringLiteral("The Channel name can not be blank for this model of radio.")), 64);
            return false;
        }
        // Counting starts at the row itself, so more than 1 means a later row has the same name.
        // For A, B, A the first row counts 2 and the search stops. Blank names are not duplicates
        // of one another.
        if (!r.name.trimmed().isEmpty() && !duplicates)
            duplicates = std::count_if(rows.begin() + static_cast<std::ptrdiff_t>(i), rows.end(),
                                       [&](const Row& o) { return o.name == r.name; }) > 1;
    }
    // Duplicate names and frequencies out of range are questions, not errors: with Yes the rules
    // go on, with another answer they fail.
    if (duplicates &&
        NLSMsgBox(NLSFmt(QStringLiteral("The form contains duplicate Channel names. Do you wish to continue?")), 4) !=
            plat::Answer::Yes)
        return false;
    if (outside &&
        NLSMsgBox(NLSFmt(QStringLiteral("The frequencies entered are outside the type approval range of this radio. "
                                        "Click Yes if you wish to keep these frequencies, or No if you want to edit them.")),
                  36) != plat::Answer::Yes)
        return false;
    UpdateStatusBar();
    return true;
}

void frmChannels::rebuildPool()
{
    // Just the identifiers tagged as channels are freed, so those of the scan groups in the shared
    // pool stay in use. The rows now in the grid are then tagged again.
    for (int16_t id = 1; id <= 509; ++id)
        if (IsAChannelIdent(id))
            FreeIdent(id);
    for (int r = 0; r < Model()->rowCount(); ++r)
        TagIdent(static_cast<int16_t>(channelId(r)), 1);
}

void frmChannels::RevertBody()
{
    // The order matters: rebuildPool reads the identifiers from the model, so the reverted rows
    // must be in place first.
    GridPage::RevertBody();
    rebuildPool();
}

// --- The clipboard --------------------------------------------------------------------------

QStringList frmChannels::captions() const
{
    // The headings as displayed. Copy writes them as the first line, and paste compares them to
    // recognise its own format, so data copied under other headings is not accepted.
    QStringList out;
    for (int c = 0; c < kColumns; ++c)
        out << Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return out;
}

void frmChannels::CopyChannels()
{
    app::Trapped(QStringLiteral("Channels Form -> Copy Channels"), [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard restores the cursor at each way out, including the early return and an
        // exception.
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        QClipboard* clipboard = QApplication::clipboard();
        clipboard->clear();
        KitGrid& grid = *ui.grdChannelGrid;
        const std::vector<int> rows = grid.SelectedRowsInOrder();
        if (rows.empty())
            return;
        QString text = captions().join(QLatin1Char('\t'));
        for (const int r : rows) {
            QStringList cells;
            // The display text is copied, so a list column gives its name and not its code; a
            // paste translates the name back through the value lists. Trimming removes the padding
            // of the channel names.
            for (int c = 0; c < kColumns; ++c)
                cells << Model()->data(Model()->index(r, c), Qt::DisplayRole).toString().trimmed();
            text += QStringLiteral("\r\n") + cells.join(QLatin1Char('\t'));
        }
        clipboard->setText(text);
        // The last copied row becomes the current one; the selection stays.
        grid.selectionModel()->setCurrentIndex(Model()->index(rows.back(), std::max(grid.CurrentColumn(), 0)),
                                               QItemSelectionModel::NoUpdate);
    });
}

void frmChannels::SelectAllChannels()
{
    app::Trapped(QStringLiteral("Channels Form -> Select All"), [this] {
        KitGrid& grid = *ui.grdChannelGrid;
        // An open cell must be accepted first; if it is refused, the selection stays unchanged.
        if (grid.IsEditing() && !grid.EndEdit())
            return;
        grid.SelectAllRows();
    });
}

QStringList frmChannels::GetGridClipboard() const
{
    QString text = QApplication::clipboard()->text();
    // Channel data has at least a line break and a tab. Anything else gives an empty list, which
    // CanPaste and the import read as nothing to paste.
    if (text.trimmed().isEmpty() || !text.contains(QLatin1Char('\r')) || !text.contains(QLatin1Char('\t')))
        return {};
    // The closing line break would produce an empty last line. "A\r\nB\r\n" becomes "A\rB" and
    // splits into two lines.
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    return text.split(QLatin1Char('\r'));
}

// Returns the stored code of the first entry that begins with the text, or -1 when there is none.
// A shortened name is therefore enough, and with several matches the order of the list decides. An
// empty text matches the first entry.
int frmChannels::GetChannelColumnValueItemIndex(int column, const QString& text) const
{
    for (const auto& [value, shown] : Model()->Columns()[static_cast<size_t>(column)].valueList)
        if (shown.startsWith(text, Qt::CaseInsensitive))
            return value.toInt();
    return -1;
}

// Checks one pasted row and rewrites its fields in place: shown names become stored codes, and
// several invalid fields get a default. The returned bits tell the caller what was found, and
// WriteChannelData later uses those for the identifier and the name.
unsigned frmChannels::ValidateChannelData(QStringList& f)
{
    // The fields are addressed by column number below, so the row must have exactly the eleven
    // columns.
    if (f.size() != kColumns)
        return NotChannelData;
    unsigned found = 0;
    const std::optional<int64_t> typedId = TypedIdent(f[cId]);
    // An identifier that cannot be read as a number raises an error. GetChannelsClipboard catches
    // it and rejects the whole clipboard, unless debug mode passes it on.
    if (!typedId)
        plat::Raise(plat::ErrNo::TypeMismatch, plat::StandardDescription(plat::ErrNo::TypeMismatch));
    const int id = static_cast<int>(*typedId);
    f[cId] = QString::number(id);
    std::set<QString> names;
    bool idTaken = false;
    // One pass over the grid settles whether the identifier is taken and gathers the names for the
    // comparison below.
    for (int r = 0; r < Model()->rowCount(); ++r) {
        idTaken = idTaken || channelId(r) == id;
        names.insert(Model()->CellText(r, cName));
    }
    // A taken identifier is reported as in use and not tested further, because the user may still
    // choose to overwrite that channel.
    if (idTaken)
        found |= IdInUse;
    else if (!ValidateChannelIdent(f[cId], false, false))
        found |= IdInvalid;

    // The name is trimmed, cut to 8 characters, put in capitals and padded, the form the grid
    // stores; otherwise the search among the names would miss equal ones.
    f[cName] = PadLeadingBlanks(f[cName].trimmed().left(8).toUpper(), 8);
    if (!ValidateChannelName(f[cName], true, nullptr))
        found |= NameInvalid;
    else if (names.count(f[cName]))
        found |= NameInUse;

    bool outOfBand = false;
    int32_t distress = 0;
    if (!ValidateRxFrequency(f[cRx], 2, false, outOfBand, distress)) {
        found |= RxInvalid;
        // 0 is also the frequency a new channel starts with.
        f[cRx] = QStringLiteral("0");
    }
    if (!ValidateTxFrequency(f[cTx], 1, false, outOfBand, distress)) {
        found |= TxInvalid;
        f[cTx] = QStringLiteral("0");
    }
    bool valid = false;
    ValSubAudibleFrequency(f[cRxCode], valid);
    if (!valid)
        found |= RxCodeInvalid;
    ValSubAudibleFrequency(f[cTxCode], valid);
    // The transmit code has to be valid by itself and together with the receive code of the row.
    if (!valid || !ValidateCTCSSDCSCode(f[cTxCode], f[cRxCode], QStringLiteral("Tx"), false)) {
        found |= TxCodeInvalid;
        f[cTxCode] = none();
    }
    // The repairs are the same codes NewRow gives a new channel, so the two places must be changed
    // together.
    const struct {
        int column;
        Finding finding;
        QString repair;
    } lists[] = {{cDeviation, DeviationInvalid, g_Bandwidth == 2 ? QStringLiteral("3") : QStringLiteral("2")},
                 {cPower, PowerInvalid, QStringLiteral("3")},
                 {cSquelch, SquelchInvalid, QStringLiteral("0")}};
    for (const auto& l : lists) {
        // The pasted text is the shown name; from here on the field carries the stored code.
        const int v = GetChannelColumnValueItemIndex(l.column, f[l.column]);
        if (v < 0) {
            found |= l.finding;
            f[l.column] = l.repair;
        } else {
            f[l.column] = QString::number(v);
        }
    }
    // The same shorthand as in the grid: the initial alone stands for NONE.
    if (f[cNetwork].toUpper() == noneInitial())
        f[cNetwork] = none();
    if (!IsNetworkIDValid(f[cNetwork], false)) {
        found |= NetworkInvalid;
        f[cNetwork] = none();
    }
    const int secure = GetChannelColumnValueItemIndex(cSecure, f[cSecure]);
    if (secure < 0) {
        found |= SecureModeInvalid;
        f[cSecure] = QStringLiteral("0");
    } else {
        f[cSecure] = QString::number(secure);
    }
    return found;
}

// Fills rows with the checked and repaired lines and findings with their bits, so that index i in
// both belongs to the same channel. The heading line is in neither. The result combines the bits
// of the rows, or is NotChannelData when the clipboard cannot be used.
unsigned frmChannels::GetChannelsClipboard(QStringList& rows, std::vector<unsigned>& findings)
{
    rows.clear();
    findings.clear();
    try {
        const QStringList lines = GetGridClipboard();
        // The heading must equal the page's own captions in text and order, since the fields are
        // then read by position.
        if (lines.size() < 2 || lines.front().split(QLatin1Char('\t')) != captions())
            return NotChannelData;
        unsigned all = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            QStringList fields = lines[i].split(QLatin1Char('\t'));
            const unsigned found = ValidateChannelData(fields);
            // The fields are joined after the check, so the row carries the repaired values and
            // not the pasted ones.
            rows << fields.join(QLatin1Char('\t'));
            findings.push_back(found);
            all |= found;
        }
        return all;
    } catch (...) {
        // Debug mode lets the error through to the caller; otherwise a row that cannot be read
        // makes the clipboard count as not being channel data.
        if (g_DebugMode)
            throw;
        return NotChannelData;
    }
}

// Writes the first count rows in one transaction, updating a channel that exists and inserting one
// that does not. The pool and the grid are brought up to date afterwards, when the transaction has
// succeeded.
void frmChannels::WriteChannelData(int count, bool overwrite, const QStringList& rows, const std::vector<unsigned>& findings)
{
    // An invalid identifier is replaced in any case, a taken one just when the user chose not to
    // overwrite.
    const auto getsNewId = [&](int i) {
        return (findings[static_cast<size_t>(i)] & IdInvalid) ||
               ((findings[static_cast<size_t>(i)] & IdInUse) && !overwrite);
    };
    // The identifiers the rows that keep theirs carry.
    std::set<int> kept;
    // The kept identifiers are gathered before a new one is given out. If 1 and 2 are in use, the
    // first row needs a new identifier and the second brings its own 3, the first row gets 4.
    for (int i = 0; i < count; ++i)
        if (!getsNewId(i))
            kept.insert(rows[i].section(QLatin1Char('\t'), 0, 0).trimmed().toInt());
    std::set<int> taken; // new identifiers of this paste
    // The new channels are tagged after the transaction, so a paste that fails leaves the pool as
    // it was.
    std::vector<int16_t> added;
    plat::dao::InTransaction(*g_DB, [&] {
        for (int i = 0; i < count; ++i) {
            QStringList f = rows[i].split(QLatin1Char('\t'));
            if (getsNewId(i)) {
                int candidate = 1;
                // The pool does not change during the loop, so the identifiers kept and given out
                // by this paste have to be tested beside it.
                while (candidate <= 509 &&
                       (IsIdentInUse(static_cast<int16_t>(candidate)) || kept.count(candidate) || taken.count(candidate)))
                    ++candidate;
                // Raising the error inside the transaction gives up the rows already written by
                // this paste.
                if (candidate > 509)
                    plat::Raise(plat::ErrNo::SubscriptOutOfRange,
                                NLSFmt(QStringLiteral("No free IDs, delete a channel to free an ID.")));
                taken.insert(candidate);
                f[cId] = QString::number(candidate);
            }
            const int id = f[cId].trimmed().toInt();
            const QString name = PadLeadingBlanks(f[cName].trimmed(), 8);
            // The query runs within the transaction, so it also sees names written by earlier rows
            // of the paste. The row's own identifier is left out, so an overwritten channel can
            // keep its name.
            const bool nameTaken =
                g_DB->OpenRecordset(QStringLiteral("SELECT ChanID FROM ChannelTable WHERE ChanName = ? AND ChanID <> ?"),
                                    plat::dao::Snapshot, {name, id})
                    ->RecordCount() > 0;
            if ((findings[static_cast<size_t>(i)] & NameInvalid) || nameTaken)
                f[cName] = GetDefaultChannelName(QString::number(id));
            QVariantList values;
            // The values follow the order of kFields: identifier, name, then the remaining columns
            // as they were checked.
            values << id << PadLeadingBlanks(f[cName].trimmed(), 8);
            for (int c = cRx; c < kColumns; ++c)
                values << f[c];
            const bool exists =
                g_DB->OpenRecordset(QStringLiteral("SELECT ChanID FROM ChannelTable WHERE ChanID = ?"), plat::dao::Snapshot,
                                    {id})
                    ->RecordCount() > 0;
            if (exists) {
                QStringList sets;
                for (int c = cName; c < kColumns; ++c)
                    sets << QString::fromLatin1(kFields[c]) + QStringLiteral(" = ?");
                // The identifier moves from the front to the end, where the WHERE clause takes it:
                // ten column values and then the key.
                QVariantList params = values.mid(1);
                params << id;
                g_DB->Execute(QStringLiteral("UPDATE ChannelTable SET %1 WHERE ChanID = ?").arg(sets.join(QLatin1Char(','))),
                              params);
            } else {
                QStringList fields;
                QStringList marks;
                for (const char* field : kFields) {
                    fields << QString::fromLatin1(field);
                    marks << QStringLiteral("?");
                }
                g_DB->Execute(QStringLiteral("INSERT INTO ChannelTable (%1) VALUES (%2)")
                                  .arg(fields.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                              values);
                // Updated channels are not added to this list, as their identifiers are in the
                // pool already.
                added.push_back(static_cast<int16_t>(id));
            }
        }
    });
    for (const int16_t id : added)
        TagIdent(id, 1);
    // The rows were written by SQL and not through the model, so the grid must read the table
    // again.
    Model()->Reload();
}

void frmChannels::PasteChannels()
{
    KitGrid& grid = *ui.grdChannelGrid;
    // The open cell is written before the import, which compares the pasted rows with those in the
    // grid.
    if (grid.IsEditing() && !grid.EndEdit())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    app::Trap<void>([&] {
        QStringList rows;
        std::vector<unsigned> findings;
        const unsigned all = GetChannelsClipboard(rows, findings);
        // This bit ends the paste at once, because rows may then be incomplete and cannot be
        // imported.
        if (all & NotChannelData) {
            NLSMsgBox(NLSFmt(QStringLiteral("The clipboard does not contain valid channel data.")), 48);
            return;
        }
        bool overwrite = false;
        // Asked once for the whole paste. Yes overwrites the channels, No gives the pasted rows
        // new identifiers, and Cancel stops before anything is written.
        if (all & IdInUse) {
            const int answer = NLSMsgBox(
                NLSFmt(QStringLiteral("One or more channel IDs are already in use. Do you want to overwrite these records?")), 35);
            if (answer == plat::Answer::Cancel)
                return;
            overwrite = answer == plat::Answer::Yes;
        }
        int count = static_cast<int>(rows.size());
        int replaced = 0;
        // Overwritten rows do not make the table longer, so they are left out of the count against
        // the limit.
        if (overwrite)
            replaced = static_cast<int>(std::count_if(findings.begin(), findings.end(), [](unsigned f) { return f & IdInUse; }));
        const int limit = MaxChannels(g_RadioModel);
        const int have = Model()->rowCount();
        if (have + count - replaced > limit) {
            // With a limit of 100, 95 channels present and 10 rows of which 2 overwrite, 95 + 10 -
            // 2 = 103 is too many, and count becomes 100 - 95 + 2 = 7. The first 7 rows are then
            // imported.
            count = limit - have + replaced;
            if (count < 1) {
                NLSMsgBox(NLSFmt(QStringLiteral("Adding any of these channels would exceed the maximum of %0:s. No channels "
                                                "will be imported."),
                                 QStringList{QString::number(limit)}),
                          64);
                return;
            }
            NLSMsgBox(NLSFmt(QStringLiteral("Adding all of these channels would exceed the maximum of %0:s. Some channels "
                                            "will not be added."),
                             QStringList{QString::number(limit)}),
                      64);
        }
        // The bit for taken identifiers is masked out, as that question has been answered above;
        // any other bit calls for this warning.
        if ((all & ~static_cast<unsigned>(IdInUse)) != 0 &&
            NLSMsgBox(NLSFmt(QStringLiteral("One or more channels contain invalid data.  These fields will be set to "
                                            "default values.")),
                      65) == plat::Answer::Cancel)
            return;
        const int go = NLSMsgBox(NLSFmt(QStringLiteral("There are %0:s channel records ready to be imported.  Do you want "
                                                       "to continue?"),
                                        QStringList{QString::number(count)}),
                                 36);
        // Pending events are handled here, so the page can repaint after the message boxes before
        // the import occupies the thread.
        QApplication::processEvents();
        if (go == plat::Answer::Yes)
            WriteChannelData(count, overwrite, rows, findings);
    }, g_DebugMode, [] {
        // The rows are written in one transaction: nothing of the paste
        // stays.
        NLSMsgBox(NLSFmt(QStringLiteral("Unable to paste channel information")), 48);
    });
}

} // namespace

KV_PAGE(frmChannels)

} // namespace mavek
