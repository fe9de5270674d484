#include "common/HTMLHelp.h"

#include "platform/HelpViewer.h"
#include "platform/MessageSink.h"

namespace app {

namespace {

// Plain, untranslated information box of the class, without owner.
void showNotice(const QString& text)
{
    plat::MessageRequest request;
    request.text = text;
    request.title = QStringLiteral("HTML Help Class");
    request.type = plat::DialogType::Information;
    request.buttonSet = plat::Buttons::OK;
    plat::CurrentMessageSink().Show(request);
}

} // namespace

QString HTMLHelp::Target() const
{
    if (m_window.trimmed().isEmpty())
        return m_file;
    return m_file + QLatin1Char('>') + m_window;
}

void HTMLHelp::store(plat::help::HelpWindow* window)
{
    // A failed call gives no window: that is what is remembered.
    m_handle = window;
    m_stored = window != nullptr;
}

void HTMLHelp::HHDisplaySearch(QWidget* caller)
{
    // The full-text search starts with an empty search text.
    store(plat::help::HtmlHelp(owner(caller), Target(), plat::help::HH_DISPLAY_SEARCH, 0));
}

void HTMLHelp::HHDisplayContents(QWidget* caller)
{
    store(plat::help::HtmlHelp(owner(caller), Target(), plat::help::HH_DISPLAY_TOC, 0));
}

plat::help::HelpWindow* HTMLHelp::HHWndHandle()
{
    if (!m_stored) {
        showNotice(QStringLiteral("No HTML Help window handle to retrieve."));
        return nullptr;
    }
    if (m_handle)
        return m_handle.data();
    showNotice(QStringLiteral("The last HTML Help window opened has been closed."));
    m_stored = false;
    m_handle = nullptr;
    return nullptr;
}

} // namespace app

namespace app {

void ShowContextHelp(QWidget* owner, int32_t helpContextId, int32_t command, int32_t helpType,
                     const QString& helpFile, const std::function<void()>& noHelp)
{
    namespace help = plat::help;
    const auto context = static_cast<uintptr_t>(static_cast<uint32_t>(helpContextId));
    switch (helpType) {
    case 0:
        if (noHelp)
            noHelp();
        return;
    case 1:
        switch (command) {
        case kHelpTopic: help::WinHelp(owner, helpFile, help::HELP_CONTEXT, context); break;
        case kHelpSearch: help::WinHelp(owner, helpFile, help::HELP_PARTIALKEY, 0); break;
        case kHelpContents: help::WinHelp(owner, helpFile, help::HELP_TAB, 0); break;
        default: break;
        }
        return;
    case 2: {
        // A new wrapper per request, its help file the current one.
        HTMLHelp wrapper;
        wrapper.SetCHMFile(helpFile);
        switch (command) {
        case kHelpTopic:
            wrapper.HHDisplayContents(owner);
            help::HtmlHelp(owner, helpFile, help::HH_HELP_CONTEXT, context);
            break;
        case kHelpSearch: wrapper.HHDisplaySearch(owner); break;
        case kHelpContents: wrapper.HHDisplayContents(owner); break;
        default: break;
        }
        return;
    }
    default:
        return;
    }
}

} // namespace app
