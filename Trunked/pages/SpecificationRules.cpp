// The specification page's rules over the product code and the networks.
#include "pages/SpecificationRules.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "pages/TrunkedPage.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "validation/Validators.h"

#include "common/Application.h"

namespace ralun {

namespace {

// Radio model numbers as they arrive in the model parameters below; each is compared for equality,
// so a model not listed here takes the general rules.
constexpr int kKV4730 = 17;
constexpr int kKV4735 = 18;
constexpr int kKV4740 = 19;
// The record set type handed to SetRSTable when the program's shared sets are opened again;
// openTable passes the dao constant instead.
constexpr int kDynaset = 2;

// Opens a separate record set on one network's copy of a table, so walking through all the
// networks does not move the program's shared sets. The caller passes the base name; GridTableName
// makes the network's table name of it.
std::shared_ptr<plat::dao::Recordset> openTable(int network, const char* base)
{
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet, plat::StandardDescription(plat::ErrNo::ObjectVariableNotSet));
    return g_DB->OpenRecordset(QStringLiteral("SELECT * FROM ") + GridTableName(network, base), plat::dao::Dynaset);
}

// Runs the edit on every row of the record set.
template <class Edit>
void eachRow(plat::dao::Recordset& rs, Edit&& edit)
{
    // Eof and Bof both true mark an empty record set, where MoveFirst would have no row to go to.
    if (rs.Eof() && rs.Bof())
        return;
    rs.MoveFirst();
    while (!rs.Eof()) {
        // The edit must close its own Edit with Update, because the move that follows drops
        // changes still pending. A return inside the edit skips just that row.
        edit(rs);
        rs.MoveNext();
    }
}

// The band, range and distress results are required by the call but dropped here; the caller needs
// just the verdict.
bool frequencyAccepted(const QVariant& stored, int32_t kind)
{
    bool outOfBand = false;
    bool outOfRange = false;
    int32_t distress = 0;
    return ValidateFrequency(stored.toString(), kind, true, false, true, outOfBand, outOfRange, distress);
}

} // namespace

void SetProductCodeDigits(QString& productCode, int position, const QString& digits)
{
    for (int i = 0; i < digits.size(); ++i) {
        // Position counts from 1 and the string from 0: position 4 with the digits "52" sets the
        // characters at indexes 3 and 4.
        const int at = position - 1 + i;
        // A digit that falls before or past the code is skipped, so the length stays the same and
        // no index leaves the string.
        if (at >= 0 && at < productCode.size())
            productCode[at] = digits.at(i);
    }
}

QString ProductCodeLabel(const QString& productCode, bool valid, int32_t model)
{
    if (valid)
        return QStringLiteral("KV") + app::AppGetRadioModel(model);
    // The character at index 4 is dropped for every band, and H6 also changes its letter:
    // "KVCH62x20" gives KVC-I2x20.
    const QString band = productCode.mid(3, 2) == QLatin1String("H6") ? QStringLiteral("I") : productCode.mid(3, 1);
    return productCode.left(3) + QStringLiteral("-") + band + productCode.mid(5);
}

QString FormatBarFrequency(QString text, const QString& decimalSymbol)
{
    // An empty symbol falls back to the point, and a longer one counts by its first character.
    const QString separator = decimalSymbol.isEmpty() ? QStringLiteral(".") : decimalSymbol.left(1);
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return text + separator + QStringLiteral("00000");
    // The count n includes the separator, so 6 means five decimals. In "430.1" the separator is at
    // 3 and n starts at 2, which adds four zeros.
    for (qsizetype n = text.size() - at; n < 6; ++n)
        text += QLatin1Char('0');
    return text;
}

int32_t MaxPresetCallsOf(int32_t model) { return model == kKV4735 || model == kKV4740 ? 100 : 20; }

QString NetworkLimitMessage(int networks, const QString& modelName, int limit)
{
    // The plural goes into the text before NLSFmt looks it up, so the singular and plural messages
    // are two separate texts to translate.
    const QString plural = limit == 1 ? QString() : QStringLiteral("s");
    return NLSFmt(QStringLiteral("There are already %0:s networks defined. The %1:s only supports %2:s network") +
                      plural + QStringLiteral(". When the radio is programmed only the first %2:s network") + plural +
                      QStringLiteral(" will be programmed."),
                  QStringList{QString::number(networks), modelName, QString::number(limit)});
}

void ApplyModelFeatureSet(int32_t model)
{
    if (model == kKV4730) {
        plat::dao::Recordset& row = NetworkRow().row();
        // An option the working data does not hold (the directional keys'
        // lock) has nothing to clear.
        const QStringList held = row.Fields();
        row.Edit();
        // Each name is looked up in the row's own field list without regard to case.
        for (const char* field : {"KLDPTT", "KLDModeKeys", "KLDDirectionalKeys", "KLDExternalFunction", "KLDExternalPTT",
                                  "KLDNumber", "KLDFunctionKeys", "SiteSelect", "ChannelDisplay", "CallbackFacility",
                                  "NightOperationBacklighting"})
            if (held.contains(QString::fromLatin1(field), Qt::CaseInsensitive))
                row.SetField(QString::fromLatin1(field), 0);
        // Written without the look-up above, so the row must hold this field. The value stored is
        // the translated word.
        row.SetField(QStringLiteral("CallQueuing"), NLSFmt(QStringLiteral("Last")));
        row.Update();
    }
    const QString dynamic = NLSFmt(QStringLiteral("Dynamic"));
    for (int n = 1; n <= g_NetworkCount; ++n) {
        auto groups = openTable(n, "GroupGridTable");
        if (groups->Eof() && groups->Bof())
            continue;
        groups->MoveFirst();
        // Just the first row is tested; later rows keep their setting. The comparison is with the
        // translated word, as the grid stores it.
        if (groups->Field(QStringLiteral("GroupUserProg")).toString() == dynamic) {
            groups->Edit();
            groups->SetField(QStringLiteral("GroupUserProg"), NLSFmt(QStringLiteral("Permanent")));
            groups->Update();
        }
    }
    // Comes after the loop, so that the shared set reads the rows just changed.
    SetRSTable(g_CurrentNetwork, g_rsGroupGrid, QStringLiteral("GroupGridTable"), kDynaset);
}

void ZeroFrequenciesOutsideBand()
{
    const QString zero = QStringLiteral("0");
    for (int n = 1; n <= g_NetworkCount; ++n) {
        auto blocks = openTable(n, "TrunkedChannelBlocks");
        eachRow(*blocks, [&](plat::dao::Recordset& rs) {
            rs.Edit();
            rs.SetField(QStringLiteral("RxFreq"), zero);
            rs.SetField(QStringLiteral("TxFreq"), zero);
            rs.Update();
        });
        auto channels = openTable(n, "ConventionalChannels");
        eachRow(*channels, [&](plat::dao::Recordset& rs) {
            // Each direction is judged by its own kind, so a channel with a good receive and a
            // refused transmit frequency loses the transmit one alone.
            const bool rx = frequencyAccepted(rs.Field(QStringLiteral("RxFreq")), kConventionalRxFrequency);
            const bool tx = frequencyAccepted(rs.Field(QStringLiteral("TxFreq")), kConventionalTxFrequency);
            // A channel with both frequencies accepted is left without opening an edit.
            if (rx && tx)
                return;
            rs.Edit();
            if (!rx)
                rs.SetField(QStringLiteral("RxFreq"), zero);
            if (!tx)
                rs.SetField(QStringLiteral("TxFreq"), zero);
            rs.Update();
        });
    }
    SetRSTable(g_CurrentNetwork, g_rsTrunkedChannelBlocks, QStringLiteral("TrunkedChannelBlocks"), kDynaset);
    SetRSTable(g_CurrentNetwork, g_rsConventionalChannels, QStringLiteral("ConventionalChannels"), kDynaset);
}

} // namespace ralun
