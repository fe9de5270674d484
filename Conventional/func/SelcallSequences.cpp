#include "func/SelcallSequences.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "func/SelcallTones.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "platform/Numbers.h"

#include <QApplication>

#include <algorithm>
#include <set>

namespace mavek {

namespace {

QString word(const char* english) { return NLSFmt(QString::fromLatin1(english)); }

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

void overflow(const char* what)
{
    plat::Raise(plat::ErrNo::SubscriptOutOfRange, QString::fromLatin1(what));
}

// The half bytes of a free-form sequence; more than kMaxFreeformNibbles
// half bytes fail when `strict`, else give -1 through `tooLong`. A run
// longer than its header half byte can count (15) goes as consecutive runs
// of at most 15, which read back as the one run.
std::vector<uint8_t> freeformNibbles(const QString& sequence, bool strict, bool& tooLong)
{
    std::vector<uint8_t> nibbles;
    tooLong = false;
    const auto add = [&](int value) {
        if (static_cast<int>(nibbles.size()) >= kMaxFreeformNibbles) {
            tooLong = true;
            if (strict)
                overflow("A free-form sequence holds at most 41 half bytes");
            return;
        }
        nibbles.push_back(static_cast<uint8_t>(value & 0x0F));
    };
    for (int16_t at = 1; at <= sequence.size() && !tooLong;) {
        const QChar c = sequence[at - 1].toUpper();
        if (c == QLatin1Char('V')) {
            add(2);
            add(1);
            ++at;
            continue;
        }
        const bool gap = c == QLatin1Char('-');
        const int16_t run = ReturnBurstLength(sequence, gap, at);
        if (run < 1) { // cannot happen for a character of the text; never loops
            tooLong = true;
            if (strict)
                overflow("A free-form sequence run without characters");
            break;
        }
        for (int16_t done = 0; done < run && !tooLong;) {
            const int16_t n = static_cast<int16_t>(std::min<int>(15, run - done));
            add(gap ? 1 : 0);
            add(n);
            if (!gap) {
                for (int16_t i = 0; i < n; ++i)
                    add(strict ? ReturnBCD(sequence.mid(at - 1 + done + i, 1)) : 0);
                if (n % 2 != 0)
                    add(0);
            }
            done = static_cast<int16_t>(done + n);
        }
        at = static_cast<int16_t>(at + run);
    }
    return nibbles;
}

} // namespace

int16_t ProcessToneBurstDataForMapping(const QString& tones, int16_t count, std::vector<uint8_t>& bytes)
{
    int16_t written = 0;
    TrappedVoid(QStringLiteral("ProcessToneBurstDataForMapping"), [&] {
        if (count < 1)
            return;
        const int16_t n = static_cast<int16_t>((count + 1) / 2);
        if (bytes.size() < static_cast<size_t>(n))
            bytes.resize(static_cast<size_t>(n));
        for (int16_t i = 1; i <= n; ++i) {
            int value = ReturnBCD(tones.mid(2 * i - 2, 1)) << 4;
            if (2 * i <= count)
                value += ReturnBCD(tones.mid(2 * i - 1, 1));
            bytes[static_cast<size_t>(i - 1)] = static_cast<uint8_t>(value);
        }
        written = n;
    });
    return written;
}

int FreeformNibblesNeeded(const QString& sequence)
{
    if (sequence.isEmpty() || same(sequence, word("NONE")))
        return 0;
    bool tooLong = false;
    const std::vector<uint8_t> nibbles = freeformNibbles(sequence, false, tooLong);
    return tooLong ? -1 : static_cast<int>(nibbles.size());
}

int16_t ProcessFreeformSeqForMapping(const QString& sequence, std::vector<uint8_t>& bytes, int16_t& nibbleCount)
{
    int16_t written = 0;
    TrappedVoid(QStringLiteral("ProcessFreeformSeqForMapping"), [&] {
        nibbleCount = 0;
        if (sequence.isEmpty() || same(sequence, word("NONE"))) {
            bytes.clear();
            return;
        }
        bool tooLong = false;
        const std::vector<uint8_t> nibbles = freeformNibbles(sequence, true, tooLong);
        nibbleCount = static_cast<int16_t>(nibbles.size());
        const size_t n = (nibbles.size() + 1) / 2;
        bytes.assign(n, 0);
        for (size_t k = 0; k < nibbles.size(); ++k)
            bytes[k / 2] = static_cast<uint8_t>(bytes[k / 2] | (k % 2 == 0 ? nibbles[k] << 4 : nibbles[k]));
        written = static_cast<int16_t>(n);
    });
    return written;
}

QString GetFreeformSeqFromData(const std::vector<uint8_t>& bytes, int16_t nibbleCount, int16_t& position)
{
    QString text;
    TrappedVoid(QStringLiteral("GetFreeformSeqFromData"), [&] {
        position = 0;
        int consumed = 0;
        const auto next = [&]() {
            if (static_cast<size_t>(position) >= bytes.size())
                overflow("The half-byte count runs past the sequence's bytes");
            consumed += 2;
            return bytes[static_cast<size_t>(position++)];
        };
        while (consumed < nibbleCount) {
            const uint8_t header = next();
            const int kind = header >> 4;
            const int n = header & 0x0F;
            if (kind == 2) {
                text += QLatin1Char('V');
            } else if (kind == 1) {
                text += QString(n, QLatin1Char('-'));
            } else {
                for (int done = 0; done < n;) {
                    const uint8_t data = next();
                    text += ReturnToneString(static_cast<int16_t>(data >> 4));
                    if (++done < n) {
                        text += ReturnToneString(static_cast<int16_t>(data & 0x0F));
                        ++done;
                    }
                }
            }
        }
    });
    return text;
}

uint8_t FlagVPositionsInBurst(const QString& burst)
{
    uint8_t flags = 0;
    TrappedVoid(QStringLiteral("FlagVPositionsInBurst"), [&] {
        for (int p = 1; p <= burst.size() && p <= 8; ++p)
            if (burst[p - 1].toUpper() == QLatin1Char('V'))
                flags = static_cast<uint8_t>(flags | (1u << (8 - p)));
    });
    return flags;
}

int16_t ReturnBurstLength(const QString& text, bool gapRun, int16_t start)
{
    int16_t n = 0;
    TrappedVoid(QStringLiteral("ReturnBurstLength"), [&] {
        const qsizetype from = start - 1;
        if (from < 0 || from >= text.size())
            return;
        if (gapRun) {
            for (qsizetype i = from; i < text.size() && text[i] == QLatin1Char('-'); ++i)
                ++n;
            return;
        }
        if (text[from].toUpper() == QLatin1Char('V')) {
            n = 1;
            return;
        }
        for (qsizetype i = from; i < text.size() && text[i] != QLatin1Char('-') && text[i].toUpper() != QLatin1Char('V'); ++i)
            ++n;
    });
    return n;
}

int16_t ReturnNumberOfChars(const QString& text, const QString& character)
{
    int16_t n = 0;
    TrappedVoid(QStringLiteral("ReturnNumberOfChars"), [&] {
        if (character.size() != 1)
            return;
        for (const QChar c : text)
            if (same(QString(c), character))
                ++n;
    });
    return n;
}

QString SwapGsForActualTone(const QString& text, const QString& tone)
{
    QString result = text;
    TrappedVoid(QStringLiteral("SwapGsForActualTone "), [&] {
        if (tone.isEmpty())
            return;
        for (QChar& c : result)
            if (c.toUpper() == QLatin1Char('G'))
                c = tone[0];
    });
    return result;
}

QString SwapActualToneForGroupGs(const QString& text, const QString& tone)
{
    QString result = text;
    TrappedVoid(QStringLiteral("SwapActualToneForGroupGs"), [&] {
        if (tone.isEmpty() || same(text, word("NONE")) || same(text, word("REPEATER ACCESS TONE")) ||
            same(text, word("BEEP")))
            return;
        const QChar upper = tone[0].toUpper();
        for (QChar& c : result)
            if (c.toUpper() == upper)
                c = QLatin1Char('G');
    });
    return result;
}

QString SwapVsForEs(const QString& text)
{
    QString result = text;
    TrappedVoid(QStringLiteral("SwapVsForEs"), [&] { result.replace(QLatin1Char('V'), QLatin1Char('E')); });
    return result;
}

QString SwapEsForVs(const QString& text)
{
    QString result = text;
    TrappedVoid(QStringLiteral("SwapEsForVs"), [&] { result.replace(QLatin1Char('E'), QLatin1Char('V')); });
    return result;
}

// --- Scans ---

namespace {

template <typename Test>
void walkSystems(Test&& test)
{
    if (!g_rsSelcall)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    const auto systems = g_rsSelcall->Clone();
    if (systems->RecordCount() == 0)
        return;
    for (systems->MoveFirst(); !systems->Eof(); systems->MoveNext())
        if (!test(*systems))
            return;
}

QString column(const plat::dao::Recordset& rs, const char* name)
{
    const QVariant v = rs.Field(QString::fromLatin1(name));
    return v.isNull() ? QString() : v.toString().trimmed();
}

bool above0(const QString& text) { return plat::TryTextToNumber(text).value_or(0) > 0; }

} // namespace

QString CheckSelcallRxStatus()
{
    QString code;
    TrappedVoid(QStringLiteral("CheckSelcallRxStatus"), [&] {
        bool none = false, one = false, two = false;
        walkSystems([&](const plat::dao::Recordset& rs) {
            const QString s = column(rs, "RxFormatSBurstLength");
            none = none || s == QLatin1String("0");
            one = one || s == QLatin1String("1");
            two = two || s == QLatin1String("2");
            return true;
        });
        if (!one && !two)
            code = QStringLiteral("0");
        else if (!none && !one)
            code = QStringLiteral("1");
        else if (!none && !two)
            code = QStringLiteral("2");
        else if (!none)
            code = QStringLiteral("3");
        else if (!one)
            code = QStringLiteral("4");
        else if (two)
            code = QStringLiteral("6");
        else
            code = QStringLiteral("7");
    });
    return code;
}

QString GetTxFormatSBurstLength()
{
    bool one = false, two = false;
    walkSystems([&](const plat::dao::Recordset& rs) {
        const QString s = column(rs, "TxFormatSBurstLength");
        one = one || s == QLatin1String("1");
        two = two || s == QLatin1String("2");
        return true;
    });
    if (one && two)
        return QStringLiteral("MIXED");
    if (one)
        return QStringLiteral("1");
    if (two)
        return QStringLiteral("2");
    return QStringLiteral("NONE");
}

bool IsRxFormatCBurstUsed()
{
    bool used = false;
    walkSystems([&](const plat::dao::Recordset& rs) { return !(used = above0(column(rs, "RxFormatCBurstLength"))); });
    return used;
}

bool IsRxFormatRBurstUsed()
{
    bool used = false;
    walkSystems([&](const plat::dao::Recordset& rs) { return !(used = above0(column(rs, "RxFormatRBurstLength"))); });
    return used;
}

bool IsUserDefinedToneSetUsed()
{
    bool used = false;
    const QString userDefined = word("User Defined");
    walkSystems([&](const plat::dao::Recordset& rs) { return !(used = same(column(rs, "ToneSet"), userDefined)); });
    return used;
}

// --- Key filters ---

namespace {

constexpr int16_t kBackspace = 8;

void beepCancel(int16_t& key)
{
    QApplication::beep();
    key = 0;
}

bool isKey(int16_t key, char c) { return key == static_cast<int16_t>(c); }

// Steps shared by both filters after the accepted-key test: "NONE" typed
// from its first letter and, where "O" is a key the box takes (the
// free-form sequences, which can spell the word out), "O" only after "N".
void noneSteps(QString& box, int16_t& key, bool spelledOut)
{
    const QString none = word("NONE");
    const QChar initial = NLSNoneInitial().isEmpty() ? QChar() : NLSNoneInitial()[0].toUpper();
    if (key != 0 && QChar(key) == initial && box.isEmpty()) {
        box = none;
        key = 0;
    }
    if (key != 0 && QChar(key) == initial && !box.isEmpty() && !same(box, none.left(2)))
        beepCancel(key);
    if (spelledOut && isKey(key, 'O') && !same(box, none.left(1)))
        beepCancel(key);
}

} // namespace

void FilterSelcallSeqKey(int16_t kind, QString& box, int16_t& keyAscii, const QString& groupTone)
{
    if (keyAscii > 0)
        keyAscii = static_cast<int16_t>(QChar(keyAscii).toUpper().unicode());
    const QChar initial = NLSNoneInitial().isEmpty() ? QChar() : NLSNoneInitial()[0].toUpper();
    const QChar k = keyAscii > 0 ? QChar(keyAscii) : QChar();
    const bool accepted = keyAscii == kBackspace || (k >= QLatin1Char('0') && k <= QLatin1Char('9')) ||
                          (k >= QLatin1Char('A') && k <= QLatin1Char('G')) ||
                          QStringLiteral("VRPO-").contains(k) || (keyAscii != 0 && k == initial);
    if (!accepted) {
        beepCancel(keyAscii);
        return;
    }
    if (isKey(keyAscii, 'R')) {
        if (kind == 4 && box.isEmpty()) {
            box = word("REPEATER ACCESS TONE");
            keyAscii = 0;
        } else {
            beepCancel(keyAscii);
        }
        return;
    }
    if (isKey(keyAscii, 'P')) {
        if (kind == 1 || kind == 2 || !same(box, QStringLiteral("BEE")))
            beepCancel(keyAscii);
    }
    if (isKey(keyAscii, 'V')) {
        if (!((g_RadioModel == 15 || g_RadioModel == 16) && ReturnNumberOfChars(box, QStringLiteral("V")) == 0))
            beepCancel(keyAscii);
    }
    if (groupTone.isEmpty())
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    if (keyAscii != 0 && QChar(keyAscii) == groupTone.at(0).toUpper() && !(box.isEmpty() && isKey(keyAscii, 'B')))
        keyAscii = static_cast<int16_t>('G');
    noneSteps(box, keyAscii, true);
}

void FilterFixedAndVarSeqs(QString& box, int16_t& keyAscii)
{
    TrappedVoid(QStringLiteral("FilterFixedAndVarSeqs"), [&] {
        if (keyAscii > 0)
            keyAscii = static_cast<int16_t>(QChar(keyAscii).toUpper().unicode());
        const QChar initial = NLSNoneInitial().isEmpty() ? QChar() : NLSNoneInitial()[0].toUpper();
        const QChar k = keyAscii > 0 ? QChar(keyAscii) : QChar();
        const bool accepted = keyAscii == kBackspace || (k >= QLatin1Char('0') && k <= QLatin1Char('9')) ||
                              (k >= QLatin1Char('A') && k <= QLatin1Char('G')) || (keyAscii != 0 && k == initial);
        if (!accepted) {
            beepCancel(keyAscii);
            return;
        }
        // "O" is no key of these boxes: the accepted-key test drops it.
        noneSteps(box, keyAscii, false);
    });
}

} // namespace mavek
