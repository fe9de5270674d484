#include "extensions/FileDialog.h"
#include "extensions/FileFilter.h"

#include "extensions/DialogTemplates.h"
#include "extensions/Extensions.h"
#include "platform/MessageSink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QMetaObject>
#include <QShowEvent>

namespace Extensions::detail {

namespace {

// The folder of the last confirmed open or save dialog: where the next one
// without a usable initial folder opens. The library keeps it itself and
// leaves the process's working folder alone. The dialogs run on the window
// thread only.
QString& lastFolder()
{
    static QString folder;
    return folder;
}

QString startFolder(const QString& initDir)
{
    if (!initDir.isEmpty() && QFileInfo(initDir).isDir())
        return initDir;
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir())
        return lastFolder();
    return QDir::currentPath();
}

class HookedFileDialog : public QFileDialog {
public:
    HookedFileDialog(const FileDialogSetup& setup, QWidget* owner)
        : QFileDialog(owner)
        , m_setup(setup)
    {
        setOption(QFileDialog::DontUseNativeDialog, true);
        // The dialog asks its own questions (through the message sink).
        setOption(QFileDialog::DontConfirmOverwrite, true);
        setOption(QFileDialog::HideNameFilterDetails, true);
        setAcceptMode(setup.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (setup.multiSelect)
            setFileMode(QFileDialog::ExistingFiles);
        else if (setup.fileMustExist && !setup.save)
            setFileMode(QFileDialog::ExistingFile);
        else
            setFileMode(QFileDialog::AnyFile);
        if (!setup.title.isEmpty())
            setWindowTitle(setup.title);
        if (!setup.defaultExt.isEmpty())
            setDefaultSuffix(setup.defaultExt);

        m_qtFilters = QtNameFilters(setup.filters);
        if (!m_qtFilters.isEmpty()) {
            setNameFilters(m_qtFilters);
            const int index = setup.filterIndex >= 1 && setup.filterIndex <= m_qtFilters.size() ? setup.filterIndex : 1;
            selectNameFilter(m_qtFilters.at(index - 1));
        }

        setDirectory(startFolder(setup.initDir));
        if (!setup.fileName.isEmpty())
            selectFile(setup.fileName);

        if (setup.showReadOnly) {
            m_readOnly = new QCheckBox(QStringLiteral("Open as &read-only"), this);
            m_readOnly->setChecked(setup.readOnly);
            AddBelow(m_readOnly);
        }
    }

    // Puts the template panel (or, for a hook without template, an empty
    // child) in place. False when the template cannot be built.
    bool MakePanel()
    {
        auto command = [this](int32_t id, int32_t code) { Command(id, code); };
        if (m_setup.useTemplate) {
            m_panel = mTemplates::CreateTemplate(m_setup.hInstance, m_setup.templateId, this, command);
            if (!m_panel)
                return false;
            AddBelow(m_panel);
        } else if (m_setup.hook) {
            m_panel = new QWidget(this);
            m_panel->setObjectName(QStringLiteral("hookChild"));
            m_panel->hide();
        }
        if (m_setup.hook) {
            connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) {
                m_current = path;
                if (m_live)
                    Notify(CDN_SELCHANGE);
            });
            connect(this, &QFileDialog::directoryEntered, this, [this](const QString&) { NoteFolder(); });
            connect(this, &QFileDialog::filterSelected, this, [this](const QString&) {
                if (m_live)
                    Notify(CDN_TYPECHANGE);
            });
        }
        return true;
    }

    QWidget* Panel() const { return m_panel; }
    QString ItemName() const { return m_current.isEmpty() ? QString() : QFileInfo(m_current).fileName(); }
    QString FilePath() const { return m_current; }
    const QStringList& Files() const { return m_files; }
    bool ReadOnlyChecked() const { return m_readOnly && m_readOnly->isChecked(); }
    int32_t FilterIndex() const
    {
        // The list shows the descriptions only, so the entry's position
        // tells which filter is in force.
        if (const auto* types = findChild<const QComboBox*>(QStringLiteral("fileTypeCombo"))) {
            const int i = types->currentIndex();
            if (i >= 0 && i < m_qtFilters.size())
                return i + 1;
        }
        const qsizetype i = m_qtFilters.indexOf(selectedNameFilter());
        return i < 0 ? 1 : static_cast<int32_t>(i + 1);
    }

    intptr_t Send(uint32_t msg, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return m_setup.hook && m_panel ? m_setup.hook(m_panel, msg, wParam, lParam) : 0;
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (files.isEmpty())
            return;
        if (files.size() == 1 && QFileInfo(files.first()).isDir()) {
            setDirectory(files.first());
            if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                edit->clear();
            NoteFolder();
            return;
        }
        if (m_setup.fileMustExist && !m_setup.save) {
            for (const QString& f : files)
                if (!QFileInfo::exists(f)) {
                    Tell(QStringLiteral("%1\nFile not found.\nCheck the file name and try again.").arg(QFileInfo(f).fileName()),
                         plat::DialogType::Warning, plat::Buttons::OK);
                    return;
                }
        }
        if (m_setup.save && m_setup.overwritePrompt && QFileInfo::exists(files.first())) {
            const int answer = Tell(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(files.first()).fileName()),
                                    plat::DialogType::Warning, plat::Buttons::Yes | plat::Buttons::No);
            if (answer != plat::Answer::Yes)
                return;
        }
        if (m_setup.hook) {
            const bool refused = Notify(CDN_FILEOK) != 0;
            // A hook failure has ended the dialog meanwhile.
            if (refused || !isVisible())
                return;
        }
        m_files = files;
        QDialog::accept();
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QFileDialog::showEvent(event);
        if (m_shown || !m_setup.hook)
            return;
        m_shown = true;
        QMetaObject::invokeMethod(this, [this] {
            if (!isVisible())
                return;
            m_live = true;
            Notify(CDN_INITDONE);
            if (isVisible())
                NoteFolder();
        }, Qt::QueuedConnection);
    }

private:
    void AddBelow(QWidget* w)
    {
        if (auto* grid = qobject_cast<QGridLayout*>(layout()))
            grid->addWidget(w, grid->rowCount(), 0, 1, grid->columnCount());
    }

    intptr_t Notify(int32_t code)
    {
        NMHDR header;
        header.hwndFrom = this;
        header.code = code;
        return Send(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
    }

    void NoteFolder()
    {
        const QString folder = directory().absolutePath();
        if (!m_live || folder == m_folder)
            return;
        m_folder = folder;
        Notify(CDN_FOLDERCHANGE);
    }

    void Command(int32_t id, int32_t code)
    {
        if (m_live)
            Send(WM_COMMAND, static_cast<uint32_t>(MakeWParam(id, code)), 0);
    }

    int Tell(const QString& text, plat::DialogType type, int buttons)
    {
        plat::MessageRequest request;
        request.text = text;
        request.title = windowTitle();
        request.type = type;
        request.buttonSet = buttons;
        return plat::CurrentMessageSink().Show(request);
    }

    FileDialogSetup m_setup;
    QStringList m_qtFilters;
    QWidget* m_panel = nullptr;
    QCheckBox* m_readOnly = nullptr;
    QString m_current;
    QString m_folder;
    QStringList m_files;
    bool m_shown = false;
    bool m_live = false;
};

} // namespace

FileDialogOutcome RunFileDialog(const FileDialogSetup& setup, HookCall& call)
{
    FileDialogOutcome outcome;
    HookedFileDialog dialog(setup, setup.owner);
    if (!dialog.MakePanel()) {
        outcome.extendedError = CDERR_FINDRESFAILURE;
        return outcome;
    }
    call.dialog = &dialog;
    dialog.Send(WM_INITDIALOG);
    int result = QDialog::Rejected;
    if (!call.failure)
        result = dialog.exec();
    dialog.Send(WM_DESTROY);
    call.dialog = nullptr;
    if (result != QDialog::Accepted || call.failure)
        return outcome;

    outcome.apiReturn = 1;
    outcome.files = dialog.Files();
    outcome.filterIndex = dialog.FilterIndex();
    outcome.readOnly = dialog.ReadOnlyChecked();
    if (!outcome.files.isEmpty())
        lastFolder() = QFileInfo(outcome.files.first()).absolutePath();
    return outcome;
}

QString GetFileDialogItemName(QWidget* dialog)
{
    const auto* d = dynamic_cast<const HookedFileDialog*>(dialog);
    return d ? d->ItemName() : QString();
}

QString GetFileDialogFilePath(QWidget* dialog)
{
    const auto* d = dynamic_cast<const HookedFileDialog*>(dialog);
    return d ? d->FilePath() : QString();
}

} // namespace Extensions::detail
