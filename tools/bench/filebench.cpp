// filebench: times the load and the save of the conventional program's
// largest configuration and prints the time of each run, the size of the
// file and the rows of every table.
//
//   filebench [--program-folder DIR] [--file FILE] [--keep FILE] [--runs N]
//
// Without --file the configuration is made first: the golden data file
// (every table of a KV4720, the model of the most channels, at the model's
// maximum, selcall on with the 100 systems the selcall pool holds, a menu of
// the user's own) is opened as the program opens a file, and every selcall
// system is then made as large as its record of the selcall systems item
// can be (157 bytes: every burst of both formats at its eight tones, every
// sequence at the length its burst allows, the four free-form sequences at
// their 20 bytes), each checked by the selcall page's own validators, so
// that the item holds 100 such records (15,700 bytes, all the systems the
// selcall pool can give at the record size the item reserves for each). The
// file is saved with the program's save, read back and saved again: the
// file as the program writes what it has read. --keep writes that file (to
// check it, or to time it again with --file); --file times another data
// file of database version 0104.
//
// A load is the open of a data file as the program runs it: "clear" the
// editable tables emptied and the factory menu back, "load" MapFileToData
// with the identifier pools; a save is MapDataToFile at the file's version.
// The saved file must be the file that was loaded, and no run may show a
// message, or the run fails; a file of --file that the program saves
// otherwise (the serial number items it adds) has the difference said, and
// every run is timed.
#include "BenchSetup.h"

#include "Globals.h"
#include "common/Application.h"
#include "file/FileMapping.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "data/UserMenu.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "validation/SelcallValidators.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace mavek;

namespace {

constexpr int kSystems = 100; // the selcall pool's idents
constexpr int kSelcallItem = 0x1A;

// A file opened as the program opens one: the editable tables emptied,
// the factory menu back, the corrections logged (clear), then the file read
// and the pools rebuilt (load).
void clear()
{
    DeleteTempTables();
    LoadDefaultUserDefinedMenu();
    StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
}
bool load(const QString& file)
{
    const bool loaded = MapFileToData(file);
    InitAllIdentArrays();
    return loaded;
}
bool open(const QString& file)
{
    clear();
    return load(file);
}

// The configuration saved at the golden file's version; false when the
// save refused it.
bool save(const QString& file)
{
    g_DatabaseVersion = QStringLiteral("0104");
    g_ErrorLogged = false;
    MapDataToFile(file);
    return !g_ErrorLogged;
}

// Eight tone digits from the system's own digit on: neither the group tone
// F, which a sequence read back would show as G, nor E, which a decode
// sequence read back would show as V.
QString tones(int system, int from)
{
    static const QString digits = QStringLiteral("0123456789ABCD");
    QString t;
    for (int k = 0; k < 8; ++k)
        t += digits[(system + from + k) % digits.size()];
    return t;
}

// A free-form sequence of 40 nibbles (its 20 bytes): seven bursts, three
// runs of eight tones and one of two with a gap between each, the 26 tones a
// sequence may hold.
QString freeForm(int system, int from)
{
    return tones(system, from) + QLatin1Char('-') + tones(system, from + 3) + QLatin1Char('-') +
           tones(system, from + 5) + QLatin1Char('-') + tones(system, from + 7).left(2);
}

// The columns of the largest record of a system, checked by the selcall
// page's validators (a refusal shows its message, which fails the run).
bool largestSystem(int system, const QString& groupFormat, QVariantMap& row)
{
    const QString txFormat = QStringLiteral("BBBBBBBB-RRRRRRRR-CCCCCCCC-SS");
    const QString rxFormat = QStringLiteral("RRRRRRRR-CCCCCCCC-SS");
    QString txOrder, rxOrder;
    int16_t txB, txGap1, txR, txGap2, txC, txGap3, txS;
    int16_t rxR, rxGap1, rxC, rxGap2, rxS;
    if (!ValidateTxFormat(txFormat, txOrder, txB, txGap1, txR, txGap2, txC, txGap3, txS, true) ||
        !ValidateRxFormat(rxFormat, rxOrder, rxR, rxGap1, rxC, rxGap2, rxS, txR, txS, true))
        return false;
    const QString groupTone = QStringLiteral("F");
    const bool sigtec = groupFormat == QLatin1String("Sigtec");
    // One variable digit in each variable-call sequence, at a place of the
    // system's own.
    QString vRepeater = tones(system, 4), vCallerId = tones(system, 5), vTxCall = tones(system, 6);
    vRepeater[system % 8] = QLatin1Char('V');
    vCallerId[(system + 3) % 8] = QLatin1Char('V');
    vTxCall[(system + 5) % 8] = QLatin1Char('V');
    row = {{"TxFormat", txFormat},          {"TxFormatBurstOrder", txOrder}, {"TxFormatBBurstLength", txB},
           {"TxFormatRBurstLength", txR},   {"TxFormatCBurstLength", txC},   {"TxFormatSBurstLength", txS},
           {"TxFormatGap1Length", txGap1},  {"TxFormatGap2Length", txGap2},  {"TxFormatGap3Length", txGap3},
           {"RxFormat", rxFormat},          {"RxFormatBurstOrder", rxOrder}, {"RxFormatRBurstLength", rxR},
           {"RxFormatCBurstLength", rxC},   {"RxFormatSBurstLength", rxS},   {"RxFormatGap1Length", rxGap1},
           {"RxFormatGap2Length", rxGap2},  {"GroupTone", groupTone},
           {"FCSRepeater", tones(system, 1)}, {"FCSCallerID", tones(system, 2)}, {"FCSTxCall", tones(system, 3)},
           {"FCSStatus", QStringLiteral("%1").arg(system % 100, 2, 10, QLatin1Char('0'))},
           {"VCSRepeater", vRepeater},      {"VCSCallerID", vCallerId},      {"VCSTxCall", vTxCall},
           {"VCSStatus", QStringLiteral("V")},
           {"FuncKeyPresetCall1", freeForm(system, 0)}, {"FuncKeyPresetCall2", freeForm(system, 1)},
           {"AutoAckSequence", freeForm(system, 2)},    {"ANISequence", freeForm(system, 3)},
           {"RxDecodeSequence1", tones(system, 7)},     {"RxDecodeSequence2", tones(system, 8)},
           {"RMRSequence", tones(system, 9)}};
    auto text = [&row](const char* column) { return row.value(QString::fromLatin1(column)).toString(); };
    QString fStatus = text("FCSStatus"), fRepeater = text("FCSRepeater"), fCallerId = text("FCSCallerID");
    QString vStatus = text("VCSStatus");
    bool refused = ValidateRxDecodeSequence1(text("RxDecodeSequence1"), rxR, text("RxDecodeSequence2")) ||
                   ValidateRxDecodeSequence2(text("RxDecodeSequence2"), rxR, text("RxDecodeSequence1")) ||
                   ValidateRMRDecodeSequence(text("RMRSequence"), rxR, true) ||
                   ValidateFCSTxCall(text("FCSTxCall"), fStatus, fRepeater, fCallerId, txR, sigtec) ||
                   ValidateFCSStatus(text("FCSTxCall"), fStatus, txS) ||
                   ValidateFCSRepeater(text("FCSTxCall"), fRepeater, txB, sigtec) ||
                   ValidateFCSCallerID(text("FCSTxCall"), fCallerId, txC, sigtec) ||
                   ValidateVCSTxCall(vTxCall, vStatus, vRepeater, vCallerId, txR, sigtec) ||
                   ValidateVCSStatus(vTxCall, vStatus, txS) || ValidateVCSRepeater(vTxCall, vRepeater, txB, sigtec) ||
                   ValidateVCSCallerID(vTxCall, vCallerId, txC, sigtec);
    for (const char* column : {"FuncKeyPresetCall1", "FuncKeyPresetCall2", "AutoAckSequence", "ANISequence"})
        refused = refused || !ValidateSelcallSequence(text(column), groupTone, groupFormat, true);
    return !refused;
}

// The bytes of an item in a data file's record lines.
long long itemBytes(const QByteArray& file, int item)
{
    long long bytes = 0;
    const QByteArray number = QByteArray::number(item, 16).toUpper().rightJustified(2, '0');
    for (const QByteArray& line : file.split('\n'))
        if (line.startsWith(number) && line.size() >= 6)
            bytes += line.mid(4, 2).toInt(nullptr, 16);
    return bytes;
}

// The largest configuration, saved into path; false (said why) when a
// step failed.
bool makeLargest(const QString& golden, const QString& path)
{
    if (!open(golden)) {
        std::fprintf(stderr, "filebench: the golden file %s was refused\n", qPrintable(golden));
        return false;
    }
    auto systems = g_DB->OpenRecordset(QStringLiteral("SELECT SelcallId, GroupFormat FROM SelcallTable"),
                                       plat::dao::Snapshot);
    if (systems->RecordCount() != kSystems) {
        std::fprintf(stderr, "filebench: the golden file holds %ld selcall systems, not %d\n", systems->RecordCount(),
                     kSystems);
        return false;
    }
    plat::dao::Transaction transaction(*g_DB);
    for (systems->MoveFirst(); !systems->Eof(); systems->MoveNext()) {
        const int id = systems->Field(0).toInt();
        QVariantMap row;
        if (!largestSystem(id, systems->Field(1).toString(), row)) {
            transaction.Rollback();
            std::fprintf(stderr, "filebench: the selcall page refuses the largest system %d\n", id);
            return false;
        }
        QStringList assignments;
        QVariantList values;
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            assignments << QStringLiteral("[%1] = ?").arg(it.key());
            values << it.value();
        }
        values << id;
        g_DB->Execute(QStringLiteral("UPDATE SelcallTable SET %1 WHERE SelcallId = ?").arg(assignments.join(", ")),
                      values);
    }
    transaction.Commit();
    g_rsSelcall->Requery();
    // The rows of every table of the working database.
    bench::PrintTableRows(*g_DB, [](const QString&) { return true; });
    // Saved, read back and saved again.
    if (!save(path) || !open(path) || !save(path)) {
        std::fprintf(stderr, "filebench: the largest configuration was not saved\n");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    bench::FileOptions options;
    options.programFolder = QStringLiteral(KV_MAVEK_PROGRAM_DIR);
    if (!bench::ParseFileOptions("filebench", "[--program-folder DIR] [--file FILE] [--keep FILE] [--runs N]", options))
        return 2;
    const QString keep = options.keep;
    QString file = options.file;

    bench::PrintingSink sink(plat::Answer::OK);
    plat::InstallMessageSink(&sink);
    plat::Dictionary dictionary;
    QTemporaryDir dir;
    if (!bench::SetUpProgram("filebench", options.programFolder, dir.path(), dictionary))
        return 1;
    g_RadioVersion = QStringLiteral("0000");
    g_ProductCodeValid = true;

    if (file.isEmpty()) {
        file = keep.isEmpty() ? dir.path() + QStringLiteral("/largest.v47p") : keep;
        if (!makeLargest(QStringLiteral(KV_GOLDEN_FILE), file) || sink.count != 0) {
            bench::TearDownProgram();
            return 1;
        }
    }
    const QByteArray original = bench::ReadWhole(file);
    if (original.isEmpty()) {
        std::fprintf(stderr, "filebench: cannot read %s\n", qPrintable(file));
        return 1;
    }
    std::fprintf(stderr, "file %s: %lld bytes, %lld lines, %lld bytes of selcall systems (item 26)\n", qPrintable(file),
                 static_cast<long long>(original.size()), static_cast<long long>(original.count('\n')),
                 itemBytes(original, kSelcallItem));

    const QString saved = dir.path() + QStringLiteral("/saved.v47p");
    const bool ok = bench::TimeFileRuns("filebench", options.runs, original, saved, sink,
                                        {clear, [&file] { return load(file); }, [&saved] { return save(saved); }},
                                        options.file.isEmpty());
    bench::TearDownProgram();
    return ok ? 0 : 1;
}
