#include "extensions/DialogTemplates.h"

#include "extensions/mDialogHook.h"

#include <QComboBox>
#include <algorithm>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <atomic>

namespace Extensions {

namespace {
const char* const kControlId = "dlgCtrlId";

// Module handle of the built-in template library and its load count.
constexpr int32_t kTemplateModule = 0x00400000;
std::atomic<int> g_loadCount{0};

bool IsTemplateLibraryName(const QString& dllName)
{
    // The folder part is the caller's program folder; only the name counts.
    QString name = dllName;
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (cut >= 0)
        name = name.mid(cut + 1);
    return name.compare(QStringLiteral("Mirvane.dll"), Qt::CaseInsensitive) == 0
        || name.compare(QStringLiteral("Mirvane"), Qt::CaseInsensitive) == 0;
}

template <class W>
W* Control(QWidget* panel, int32_t id)
{
    auto* w = new W(panel);
    w->setProperty(kControlId, id);
    w->setObjectName(QStringLiteral("ctl%1").arg(id));
    return w;
}

QPlainTextEdit* TextBox(QWidget* panel, int32_t id, bool editable,
                        const std::function<void(int32_t, int32_t)>& onCommand)
{
    auto* box = Control<QPlainTextEdit>(panel, id);
    box->setReadOnly(!editable);
    box->setTabChangesFocus(true);
    box->setMinimumHeight(70);
    QObject::connect(box, &QPlainTextEdit::textChanged, panel, [onCommand, id] { onCommand(id, EN_CHANGE); });
    return box;
}
} // namespace

QWidget* GetDlgItem(QWidget* hDlg, int32_t id)
{
    if (!hDlg)
        return nullptr;
    const auto children = hDlg->findChildren<QWidget*>();
    for (QWidget* w : children) {
        const QVariant v = w->property(kControlId);
        if (v.isValid() && v.toInt() == id)
            return w;
    }
    return nullptr;
}

namespace mTemplates {

int32_t LoadTemplateLibrary(const QString& dllName)
{
    if (!IsTemplateLibraryName(dllName))
        return 0;
    ++g_loadCount;
    return kTemplateModule;
}

void FreeTemplateLibrary(int32_t handle)
{
    if (handle != kTemplateModule)
        return;
    int count = g_loadCount.load();
    while (count > 0 && !g_loadCount.compare_exchange_weak(count, count - 1)) {
    }
}

QWidget* CreateTemplate(int32_t hInstance, int32_t templateId, QWidget* parent,
                        std::function<void(int32_t id, int32_t code)> onCommand)
{
    if (hInstance != kTemplateModule || g_loadCount.load() <= 0)
        return nullptr;
    if (templateId != kSaveTemplate && templateId != kOpenTemplate)
        return nullptr;
    if (!onCommand)
        onCommand = [](int32_t, int32_t) {};
    const bool save = templateId == kSaveTemplate;

    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("template%1").arg(templateId));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);

    grid->addWidget(new QLabel(QStringLiteral("Comments:"), panel), 0, 0);
    grid->addWidget(TextBox(panel, kCommentControl, save, onCommand), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Information:"), panel), 0, 1);
    grid->addWidget(TextBox(panel, kInformationControl, false, onCommand), 1, 1);

    auto* row = new QHBoxLayout;
    if (save) {
        row->addWidget(new QLabel(QStringLiteral("Save as version:"), panel));
        auto* versions = Control<QComboBox>(panel, kVersionListControl);
        QObject::connect(versions, &QComboBox::activated, panel,
                         [onCommand](int) { onCommand(kVersionListControl, CBN_SELCHANGE); });
        row->addWidget(versions);
    }
    row->addStretch(1);
    auto* help = Control<QPushButton>(panel, kHelpControl);
    help->setText(QStringLiteral("&Help"));
    help->setAutoDefault(false);
    QObject::connect(help, &QPushButton::clicked, panel, [onCommand] { onCommand(kHelpControl, BN_CLICKED); });
    row->addWidget(help);
    grid->addLayout(row, 2, 0, 1, 2);
    return panel;
}

} // namespace mTemplates

} // namespace Extensions
