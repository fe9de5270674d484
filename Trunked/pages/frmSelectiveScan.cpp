// Selective scan page: the network's four scan lists of up to sixteen group
// memberships each (a member is a group row's position, 0 none) and the
// priority-scan switch. The lists are edited in a row array and written back
// whole at save, with the switch, in one transaction.
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "common/GridKit.h"
#include "data/DataFunc.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "ui_frmSelectiveScan.h"
#include "platform/Numbers.h"

#include <QCheckBox>

#include <memory>

namespace ralun {

namespace {

constexpr int kLists = 4;
constexpr int kMembers = 16;

QString scanTable() { return GridTableName(g_CurrentNetwork, "SelectiveScan"); }
QString member(int m) { return QStringLiteral("Member%1").arg(m); }

// Members are chosen from the lists only.
int16_t dropAll(int16_t) { return 0; }

std::vector<app::GridColumn> scanColumns()
{
    std::vector<app::GridColumn> columns{{.caption = QStringLiteral("ID"), .locked = true, .helpId = 517000}};
    for (int m = 1; m <= kMembers; ++m)
        columns.push_back({.caption = QString::number(m), .field = member(m), .filter = dropAll,
                           .keyDown = [](int key, Qt::KeyboardModifiers) { return key == Qt::Key_Delete; },
                           .helpId = 517000});
    return columns;
}

class frmSelectiveScan : public ConfigPage {
public:
    frmSelectiveScan()
        : ConfigPage()
    {
        ui.setupUi(this);
        // A member its list holds already is refused; the check only
        // cancels the edit (the page's flags stay as they are).
        m_rows = &BindArrayGrid(
            *ui.grdSelectiveScan, scanColumns(),
            [this](int row, int column, const QString&, QString& text) { return checkMember(row, column, text); },
            QStringLiteral("Selective Scan BeforeColUpdate"), false);
        // Without group rows no member can be chosen.
        m_rows->SetCellLock([this](int, int column) { return column == 0 || m_groups == 0; });
        BindRowFields({.fields = {app::Field(ui.chkEnablePriorityScan, {.key = QStringLiteral("EnablePriorityScan"),
                                                                         .kind = app::FieldKind::Check,
                                                                         .nonZeroIsSet = true})}},
                      NetworkRow(true));
    }

protected:
    void LoadValues() override
    {
        m_rows->SetCaption(0, app::Tr(QStringLiteral("ID")));
        for (int m = 1; m <= kMembers; ++m)
            m_rows->SetCaption(m, QString::number(m));
        readLists();
        ConfigPage::LoadValues();
    }

    void SaveDataBody() override
    {
        // A refused member goes back to its old value and the save goes on.
        if (ui.grdSelectiveScan->IsEditing() && !ui.grdSelectiveScan->EndEdit())
            ui.grdSelectiveScan->CancelEdit();
        ConfigPage::SaveDataBody();
        if (app::FormValid())
            app::ReopenShared({&g_rsSelectiveScan, QStringLiteral("SELECT * FROM ") + scanTable()});
    }

    // The four lists replace the table's rows, in the switch's transaction.
    void WriteRowExtras(plat::dao::Recordset& row) override
    {
        (void)row;
        plat::dao::Database& db = app::PageDatabase();
        db.Execute(QStringLiteral("DELETE FROM [%1]").arg(scanTable()));
        QStringList fields, marks;
        for (int m = 1; m <= kMembers; ++m) {
            fields << member(m);
            marks << QStringLiteral("?");
        }
        const QString insert =
            QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)").arg(scanTable(), fields.join(','), marks.join(','));
        for (int list = 1; list <= kLists; ++list) {
            QVariantList values;
            for (int m = 1; m <= kMembers; ++m) {
                const QString text = m_rows->Cell(list, m).trimmed();
                values << (text.isEmpty() ? 0 : text.toInt());
            }
            db.Execute(insert, values);
        }
    }

    void RevertBody() override
    {
        ui.grdSelectiveScan->CancelEdit();
        readLists();
        app::ReopenShared({&g_rsSelectiveScan, QStringLiteral("SELECT * FROM ") + scanTable()});
        ConfigPage::RevertBody();
    }

private:
    bool checkMember(int list, int column, const QString& text) const
    {
        const std::optional<double> read = plat::TryLocaleNumber(text, {plat::NumberForm::Whole, QString(), true});
        const int value = read ? static_cast<int>(*read) : 0;
        if (value == 0)
            return true;
        for (int m = 1; m <= kMembers; ++m) {
            if (m != column && m_rows->Cell(list, m).trimmed() == text.trimmed()) {
                // The message's one placeholder is "%s".
                NLSMsgBox(NLSFmt(QStringLiteral("%s is already defined in the current scan group"))
                              .replace(QStringLiteral("%s"), text.trimmed()),
                          64);
                return false;
            }
        }
        return true;
    }

    // The network's lists; an empty table gets its four lists at once (their
    // members read 0). The member lists offer 0 to the number of group rows.
    void readLists()
    {
        plat::dao::Database& db = app::PageDatabase();
        const QString table = scanTable();
        auto count = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table), plat::dao::Snapshot);
        if (count->Field(0).toInt() == 0) {
            plat::dao::InTransaction(db, [&] {
                for (int list = 1; list <= kLists; ++list)
                    db.Execute(QStringLiteral("INSERT INTO [%1] DEFAULT VALUES").arg(table));
            });
        }
        m_rows->Clear();
        m_rows->Resize(kLists);
        for (int list = 1; list <= kLists; ++list) {
            m_rows->SetCell(list, 0, QStringLiteral("***%1").arg(list));
            for (int m = 1; m <= kMembers; ++m)
                m_rows->SetCell(list, m, QStringLiteral("0"));
        }
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(table), plat::dao::Snapshot);
        for (int list = 1; list <= kLists && !rs->Eof(); ++list, rs->MoveNext())
            for (int m = 1; m <= kMembers; ++m) {
                const QVariant v = rs->Field(member(m));
                m_rows->SetCell(list, m, v.isNull() ? QStringLiteral("0") : v.toString());
            }
        auto groups = db.OpenRecordset(
            QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(GridTableName(g_CurrentNetwork, "GroupGridTable")),
            plat::dao::Snapshot);
        m_groups = groups->Field(0).toInt();
        std::vector<std::pair<QString, QString>> values;
        if (m_groups > 0)
            for (int g = 0; g <= m_groups; ++g)
                values.emplace_back(QString::number(g), QString::number(g));
        for (int m = 1; m <= kMembers; ++m)
            m_rows->SetValueList(m, values);
    }

    Ui::frmSelectiveScan ui;
    app::ArrayGridModel* m_rows = nullptr;
    int m_groups = 0;
};

} // namespace

KV_PAGE(frmSelectiveScan)

} // namespace ralun
