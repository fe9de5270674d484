#pragma once
// Every message box of the suite goes through one sink. A normal run installs
// the box sink (a real QMessageBox), an automation run a sink that answers by
// itself, and tests a scripted sink that records what would have been shown
// and answers from a queue. No modal box ever opens in a test.
//
// Requests carry the buttons as a button-set bit code and the icon as a
// dialog type, as the translator's message box takes them; the plain box of
// the start-up code (VB style numbers) is converted by MsgBox() below.
// Answers are the standard message-box results.

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace plat {

// Standard results.
namespace Answer {
inline constexpr int None = 0;
inline constexpr int OK = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
inline constexpr int TryAgain = 10;
inline constexpr int Continue = 11;
} // namespace Answer

// Button-set bits.
namespace Buttons {
inline constexpr int Yes = 1;
inline constexpr int No = 2;
inline constexpr int OK = 4;
inline constexpr int Cancel = 8;
inline constexpr int Abort = 16;
inline constexpr int Retry = 32;
inline constexpr int Ignore = 64;
inline constexpr int TryAgain = 128;
inline constexpr int Continue = 256;
} // namespace Buttons

// Dialog types (the icon).
enum class DialogType { Warning = 0, Error = 1, Information = 2, Confirmation = 3, None = 4 };

struct MessageRequest {
    QString text;
    QString title;
    DialogType type = DialogType::Information;
    int buttonSet = Buttons::OK;
    int defaultButton = 0; // 0: the first button of the set
    bool helpButton = false;
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual int Show(const MessageRequest& request) = 0;
};

// Real box in a normal run.
class BoxSink : public MessageSink {
public:
    int Show(const MessageRequest& request) override;
};

// Answers by itself; every request is also written to standard error so that
// an unattended run leaves a trace. The answer comes from the callback (the
// programs' own automation rule), or 0 when none is set.
class SilentSink : public MessageSink {
public:
    int Show(const MessageRequest& request) override;
    std::vector<MessageRequest> shown;
};

// Tests: records every request and answers from a queue; with the queue empty
// it answers `fallback` (default: OK).
class ScriptedSink : public MessageSink {
public:
    int Show(const MessageRequest& request) override;
    void Push(int answer) { answers.push_back(answer); }
    void Reset()
    {
        shown.clear();
        answers.clear();
    }
    QStringList Texts() const;
    std::vector<MessageRequest> shown;
    std::deque<int> answers;
    int fallback = Answer::OK;
};

// The sink in force (a BoxSink until one is installed). The caller keeps
// ownership of what it installs.
MessageSink& CurrentMessageSink();
void InstallMessageSink(MessageSink* sink);

// While it lives, every request goes through it: it keeps the request and
// passes it on to the sink that was in force before, whose answer counts.
// It also keeps the messages that a program answers by itself without any
// sink (an automation run, NoteAnsweredMessage). The sink and recorder
// before it are in force again when it ends.
class MessageRecorder : public MessageSink {
public:
    MessageRecorder();
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    int Show(const MessageRequest& request) override;
    std::vector<MessageRequest> shown;

private:
    friend void NoteAnsweredMessage(const MessageRequest& request);
    MessageSink* m_installed;
    MessageSink& m_previous;
    MessageRecorder* m_outer;
};

// A message that the program answered by itself instead of showing it: the
// recorder in force keeps it; without one nothing happens.
void NoteAnsweredMessage(const MessageRequest& request);

// Converts a message-box style number (button choice + icon + flags) to the
// request form.
int ButtonSetFromStyle(int style);
DialogType DialogTypeFromStyle(int style);

// A plain, untranslated message box with a style number. An empty title
// gives the application title (SetApplicationTitle).
int MsgBox(const QString& text, int style = 0, const QString& title = {});

void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

} // namespace plat
