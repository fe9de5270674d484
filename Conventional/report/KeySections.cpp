// The keys, user-selectable, menu and address-book sections.
#include "report/ReportKit.h"

#include "data/DataFunc.h"
#include "data/UserMenu.h"

namespace mavek {

using namespace report;

// Writes the report parts for the keys, the user parameters, the user-defined menu and the address
// book. Each function hands Writer its own name and a lambda that produces the output. The key and
// parameter sections look up page settings by key, the menu section runs its own query on g_DB,
// and the address book walks a global recordset. Helpers turn stored codes into readable text
// before a line is written.
void PrintKeySettings()
{
    Writer(QStringLiteral("PrintKeySettings"), [] {
        OpenSection("Key Settings", 12);
        // Pairs each printed label with the key of its setting. The rows print in this order, and
        // the Top Key labels belong to the settings numbered 3.
        const struct {
            const char* label;
            const char* key;
        } keys[] = {{"Function Key 1 Short", "cboFuncKey1Short"},
                    {"Function Key 1 Long", "cboFuncKey1Long"},
                    {"Function Key 2 Short", "cboFuncKey2Short"},
                    {"Function Key 2 Long", "cboFuncKey2Long"},
                    {"Top Key Short", "cboFuncKey3Short"},
                    {"Top Key Long", "cboFuncKey3Long"},
                    {"External Function Key 1 Short Press", "cboExtFuncKey1Short"},
                    {"External Function Key 1 Long Press", "cboExtFuncKey1Long"},
                    {"External Function Key 2 Short Press", "cboExtFuncKey2Short"},
                    {"External Function Key 2 Long Press", "cboExtFuncKey2Long"}};
        for (const auto& k : keys)
            Line(k.label, ReturnFuncKeyString(GetStaticData(QString::fromLatin1(k.key))));

        constexpr int32_t kKV4710 = 14;
        // The three menu lines appear only if some key carries the short menu function, and never
        // for model 14, for which the key test is not even made. The function is looked up by its
        // translated name.
        if (g_RadioModel != kKV4710 && IsFunctionKeyAssigned(tr("Short Menu Key"))) {
            Line("Short Menu 1", GetKeyShortMenuText(QStringLiteral("ShortMenuFunction1")));
            Line("Short Menu 2", GetKeyShortMenuText(QStringLiteral("ShortMenuFunction2")));
            Line("Short Menu 3", GetKeyShortMenuText(QStringLiteral("ShortMenuFunction3")));
        }
        // The number is filled in by arg before NLSFmt sees the text. For n = 2 the function
        // sought is "Channel Selection 2", the label is "Channel Selection 2 ID" and the setting
        // is txtChannelSelection2.
        for (int n = 1; n <= 4; ++n) {
            if (IsFunctionKeyAssigned(NLSFmt(QStringLiteral("Channel Selection %1").arg(n))))
                Text(ReturnPrintData(NLSFmt(QStringLiteral("Channel Selection %1 ID").arg(n)),
                                     QStringLiteral("txtChannelSelection%1").arg(n)));
        }

        Field("KLD PTT", "chkKLDPTT");
        Field("KLD Function Keys", "chkKLDFunctionKeys");
        Field("KLD Numeric Keys", "chkKLDNumber");
        Field("KLD External PTT", "chkKLDExternalPTT");
        Field("KLD External Function", "chkKLDExternalFunction");
        Field("KLD Menu Keys", "chkKLDModeKeys");
        CloseSection();
    });
}

void PrintUserSelectableParameters()
{
    Writer(QStringLiteral("PrintUserSelectableParameters"), [] {
        // The rule follows the translated title.
        const QString title = tr("User Selectable Parameters");
        Blank();
        Blank();
        Text(title);
        // The length is taken from the title after translation; the English title gives 26 signs.
        Text(Rule(QLatin1Char('='), static_cast<int>(title.size())));
        Blank();
        // The 40 blanks equal the width of the label column below, which puts this heading above
        // the values.
        Text(QString(40, QLatin1Char(' ')) + Column(tr("Initial Setting"), 18));
        // Serves check-box settings only: the label is translated, the key is used as it stands,
        // and the stored value passes through ReturnCheckBoxValue.
        const auto check = [](const char* label, const char* key) {
            Text(Column(tr(label), 40) + Column(ReturnCheckBoxValue(GetStaticData(QString::fromLatin1(key))), 18));
        };
        check("Keypress Confidence Tones", "chkUSPKeypressConfidenceTonesIS");
        check("Audible Indicators", "chkUSPAudibleIndicatorsIS");
        // The level is a chosen text and not a check box, so it bypasses the lambda and is printed
        // as stored, in the same two widths.
        Text(Column(tr("Audible Indicators Level"), 40) +
             Column(GetStaticData(QStringLiteral("cboUSPAudibleIndicatorsLevelIS")), 18));
        check("Econ Mode Control", "chkUSPEconModeControlIS");
        check("RSSI Indicator", "chkUSPRSSIIndicatorIS");
        check("Night Operation Backlighting", "chkNightOperationBacklightingIS");
        check("Low Power Transmit Control", "chkLowPowerTransmitControlIS");
        check("Background Scan", "chkRoamsweepIS");
        CloseSection();
    });
}

// Prints the menu as an indented list. Entries that share a PositionInMenu follow their rowid,
// which keeps the order stable. A model without entries still gets the heading, as nothing tests
// for an empty result.
void PrintUserDefinedMenu()
{
    Writer(QStringLiteral("PrintUserDefinedMenu"), [] {
        // Has to come before the query, which dereferences g_DB; Raise does not return, so nothing
        // is printed without a database.
        if (!g_DB)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet, plat::StandardDescription(plat::ErrNo::ObjectVariableNotSet));
        // The items of the current model, in menu order (the model's name a
        // bound pattern, never part of the statement).
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT * FROM [UserDefinedMenu] WHERE ModelList LIKE ? ESCAPE '\\' "
                                                     "ORDER BY [PositionInMenu], rowid"),
                                      plat::dao::Snapshot, {MenuModelPattern()});
        OpenSection("User Defined Menu", 18);
        for (; !rs->Eof(); rs->MoveNext()) {
            // The second part is optional; the blank is added only together with it, so a one-part
            // name gets no trailing space.
            QString item = rs->Field(QStringLiteral("MenuString1")).toString();
            const QString second = rs->Field(QStringLiteral("MenuString2")).toString();
            if (!second.isEmpty())
                item += QLatin1Char(' ') + second;
            const bool checked = rs->Field(QStringLiteral("Checked")).toLongLong() != 0;
            const QString state = NLSFmt(QStringLiteral("    (%0:s)"), QStringList{tr(checked ? "Checked" : "Unchecked")});
            const QString body = NLSFmt(Column(item, 30) + state);
            const qlonglong level = rs->Field(QStringLiteral("Level")).toLongLong();
            // Only levels 1 to 3 can be indented. Any other level, including a null, which reads
            // as 0, is reported and its entry left out; continue still runs MoveNext, so the loop
            // goes on with the next entry.
            if (level < 1 || level > 3) {
                NLSMsgBox(NLSFmt(QStringLiteral("Not a valid level. %0:s"), QStringList{QStringLiteral("[PrintUserDefinedMenu]")}),
                          16);
                continue;
            }
            // Levels 1, 2 and 3 are indented by 2, 6 and 10 blanks. The range test above keeps the
            // count positive, as level 0 would give -2.
            Text(QString(static_cast<int>(2 + 4 * (level - 1)), QLatin1Char(' ')) + body);
        }
        CloseSection();
    });
}

void PrintAlphaSymbols()
{
    Writer(QStringLiteral("PrintAlphaSymbols"), [] {
        plat::dao::Recordset& rs = First(g_rsAlphaSymbols);
        if (IsEmpty(rs))
            return;
        OpenSection("Address Book", 13);
        // The rows use widths 9, 12 and 12 to match this text, so the later columns start at
        // offsets 9, 21 and 33.
        OpenGrid(tr("Name     NewChannel  NewStatus   Number"));
        for (; !rs.Eof(); rs.MoveNext())
            Text(Column(Need(rs, "AlphaName"), 9) + Column(Need(rs, "AlphaNewChannel"), 12) +
                 Column(Need(rs, "AlphaNewStatus"), 12) + Column(Need(rs, "AlphaNumber"), 12));
        CloseGrid();
        CloseSection();
    });
}

} // namespace mavek
