#include "nls/NLS.h"

#include "common/Application.h"
#include "common/HexText.h"
#include "common/Trap.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"

namespace vesko {

namespace {
constexpr int kPromptWidth = 45;
constexpr int kPlaceholderTail = 3; // "0:s" after the "%"

std::function<void(const QString&)>& reporter()
{
    static std::function<void(const QString&)> report;
    return report;
}
} // namespace

void SetNlsReporter(std::function<void(const QString& location)> report) { reporter() = std::move(report); }

QString AppGetResString(int32_t id)
{
    const auto& strings = app::AppCurrentContext().strings;
    const auto it = strings.find(id);
    return it == strings.end() ? QString() : it->second;
}

QString NLSFmt(const QString& text, const QStringList& values)
{
    QString result;
    QString rest = text;
    qsizetype next = 0;
    while (!rest.isEmpty()) {
        const qsizetype percent = rest.indexOf(QLatin1Char('%'));
        if (percent < 0) {
            result += rest;
            break;
        }
        if (next >= values.size())
            plat::Raise(plat::ErrNo::SubscriptOutOfRange);
        result += rest.left(percent);
        result += values[next++];
        rest = rest.mid(percent + 1 + kPlaceholderTail);
    }
    return result;
}

int NLSMsgBox(const QString& prompt, int style, const QString& title)
{
    return app::TrappedAt<int>(QStringLiteral("Translation Module - NLSMsgBox"), 0, [&]() -> int {
        const QString shownTitle = title.isEmpty() ? AppGetResString(104) : title;
        return plat::MsgBox(app::PadString(prompt, false, kPromptWidth, QStringLiteral(" ")), style, shownTitle);
    }, app::kTrapAlways, [](const QString& where) {
        if (reporter())
            reporter()(where);
    });
}

} // namespace vesko
