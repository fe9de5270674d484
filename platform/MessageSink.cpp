/*
 * Routes message requests to the sink in force and turns a button set into a box and its answer.
 * MsgBox() decodes a style number into a request and hands it to CurrentMessageSink(), which is
 * the installed sink or else a box kept here. A recorder puts itself in front of that sink, keeps
 * a copy of the request and passes it on. The sink, recorder and title in force are plain globals
 * without a lock.
 */
#include "MessageSink.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace plat {

namespace {
// Not owned; null means that the built-in box answers.
MessageSink* g_sink = nullptr;
QString g_appTitle;

struct ButtonInfo {
    int bit;
    int answer;
    QMessageBox::StandardButton std;
    const char* text = nullptr; // in place of the standard button's own
};
// The row order is the order in which default buttons are counted: with Yes, No and Cancel in the
// set, index 1 is No.
const ButtonInfo kButtons[] = {
    {Buttons::Yes, Answer::Yes, QMessageBox::Yes},
    {Buttons::No, Answer::No, QMessageBox::No},
    {Buttons::OK, Answer::OK, QMessageBox::Ok},
    {Buttons::Cancel, Answer::Cancel, QMessageBox::Cancel},
    {Buttons::Abort, Answer::Abort, QMessageBox::Abort},
    {Buttons::Retry, Answer::Retry, QMessageBox::Retry},
    {Buttons::Ignore, Answer::Ignore, QMessageBox::Ignore},
    // No standard buttons of their own: two others under their names (a set
    // holds them only with Cancel).
    {Buttons::TryAgain, Answer::TryAgain, QMessageBox::Retry, "&Try Again"},
    {Buttons::Continue, Answer::Continue, QMessageBox::Ignore, "&Continue"},
};
} // namespace

int BoxSink::Show(const MessageRequest& r)
{
    // A QMessageBox cannot be built before the application object exists, so a request that comes
    // that early answers None.
    if (!QApplication::instance())
        return Answer::None;
    QMessageBox box;
    box.setWindowTitle(r.title);
    box.setText(r.text);
    switch (r.type) {
    case DialogType::Warning: box.setIcon(QMessageBox::Warning); break;
    case DialogType::Error: box.setIcon(QMessageBox::Critical); break;
    case DialogType::Information: box.setIcon(QMessageBox::Information); break;
    case DialogType::Confirmation: box.setIcon(QMessageBox::Question); break;
    case DialogType::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    int set = r.buttonSet ? r.buttonSet : Buttons::OK;
    QMessageBox::StandardButtons stds;
    std::vector<const ButtonInfo*> order;
    for (const auto& b : kButtons)
        if (set & b.bit) {
            stds |= b.std;
            order.push_back(&b);
        }
    if (r.helpButton)
        stds |= QMessageBox::Help;
    box.setStandardButtons(stds);
    // The buttons exist only once setStandardButtons() has run, so their own texts can be set no
    // earlier.
    for (const ButtonInfo* b : order)
        if (b->text)
            box.button(b->std)->setText(QString::fromLatin1(b->text));
    // A negative index turns into a huge unsigned value, so the one comparison below rejects it
    // too and the box picks its own default.
    const size_t def = static_cast<size_t>(r.defaultButton);
    if (def < order.size())
        box.setDefaultButton(order[def]->std);
    for (;;) {
        const int pressed = box.exec();
        // Help ends exec() like any button, but it is no answer: the same box opens again.
        if (pressed == QMessageBox::Help)
            continue;
        // For the set 8 + 128 + 256, a press on "&Try Again" comes back as Retry and matches the
        // TryAgain row, which gives 10.
        for (const ButtonInfo* b : order)
            if (pressed == b->std)
                return b->answer;
        // Closed by the window's close button: the Cancel/No answer where there
        // is one, else OK.
        if (set & Buttons::Cancel)
            return Answer::Cancel;
        if (set & Buttons::No)
            return Answer::No;
        return Answer::OK;
    }
}

int SilentSink::Show(const MessageRequest& r)
{
    shown.push_back(r);
    std::fprintf(stderr, "[message] %s: %s\n", qPrintable(r.title), qPrintable(r.text.trimmed()));
    return Answer::None;
}

int ScriptedSink::Show(const MessageRequest& r)
{
    shown.push_back(r);
    if (answers.empty())
        return fallback;
    const int a = answers.front();
    answers.pop_front();
    return a;
}

QStringList ScriptedSink::Texts() const
{
    QStringList out;
    for (const auto& r : shown)
        out << r.text;
    return out;
}

MessageSink& CurrentMessageSink()
{
    static BoxSink box;
    return g_sink ? *g_sink : box;
}

void InstallMessageSink(MessageSink* sink) { g_sink = sink; }

namespace {
MessageRecorder* g_recorder = nullptr;
}

// The globals are read before the body replaces them. m_installed may be null while m_previous is
// already the built-in box, so the destructor can restore exactly what was there.
MessageRecorder::MessageRecorder()
    : m_installed(g_sink), m_previous(CurrentMessageSink()), m_outer(g_recorder)
{
    g_sink = this;
    g_recorder = this;
}

MessageRecorder::~MessageRecorder()
{
    // Nested recorders must end in the reverse order of their creation, or a global would point to
    // one that is gone.
    g_sink = m_installed;
    g_recorder = m_outer;
}

int MessageRecorder::Show(const MessageRequest& request)
{
    shown.push_back(request);
    return m_previous.Show(request);
}

void NoteAnsweredMessage(const MessageRequest& request)
{
    // No Show() passes this request along, so the loop itself hands it to the outer recorders.
    for (MessageRecorder* r = g_recorder; r; r = r->m_outer)
        r->shown.push_back(request);
}

int ButtonSetFromStyle(int style)
{
    switch (style & 7) {
    case 1: return Buttons::OK | Buttons::Cancel;
    case 2: return Buttons::Abort | Buttons::Retry | Buttons::Ignore;
    case 3: return Buttons::Yes | Buttons::No | Buttons::Cancel;
    case 4: return Buttons::Yes | Buttons::No;
    case 5: return Buttons::Retry | Buttons::Cancel;
    case 6: return Buttons::Cancel | Buttons::TryAgain | Buttons::Continue;
    default: return Buttons::OK;
    }
}

DialogType DialogTypeFromStyle(int style)
{
    // The icon is one field, not separate bits: 48 is Warning, although it holds the bits of 16
    // and 32.
    switch (style & 0x70) {
    case 16: return DialogType::Error;
    case 32: return DialogType::Confirmation;
    case 48: return DialogType::Warning;
    case 64: return DialogType::Information;
    default: return DialogType::None;
    }
}

int MsgBox(const QString& text, int style, const QString& title)
{
    // Style 292 (4 + 32 + 256) gives Yes and No, the Confirmation icon and default index 1, which
    // is No.
    MessageRequest r;
    r.text = text;
    r.title = title.isEmpty() ? ApplicationTitle() : title;
    r.type = DialogTypeFromStyle(style);
    r.buttonSet = ButtonSetFromStyle(style);
    r.defaultButton = (style >> 8) & 3; // 256: second, 512: third button
    r.helpButton = (style & 16384) != 0;
    return CurrentMessageSink().Show(r);
}

void SetApplicationTitle(const QString& title) { g_appTitle = title; }

QString ApplicationTitle()
{
    if (!g_appTitle.isEmpty())
        return g_appTitle;
    return QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
}

} // namespace plat
