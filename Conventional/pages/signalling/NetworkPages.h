#pragma once
// What the networks page and the network emergency page share: both show
// NetworkTable one network at a time over the network ident pool, open on
// the current network, and keep the current network and its signalling
// type codes on the network shown.

#include "common/RecordPage.h"

class QComboBox;
class QTabWidget;

namespace mavek {

// The record traits of a networks page: its leave check's location text
// and the columns it writes outside its fields.
app::RecordTraits NetworkTraits(const char* leaveText, QStringList unboundColumns);

class NetworkRecordPage : public app::RecordPage {
public:
    // The page of the window KV_PAGE is making.
    explicit NetworkRecordPage(app::RecordTraits traits);

    QTabWidget* TabStrip() const override { return m_tabs; }

protected:
    int NextFreeIdent() const override;
    void TagIdent(int ident) override;
    void FreeIdent(int ident) override;
    void FreeAllIdents() override;
    std::vector<std::pair<QString, QVariant>> NewRecord() const override;
    bool InUse(int ident) const override;
    // The current network's record, the first when there is none or no
    // record has its ident.
    int OpeningRecord() const override;
    // The current network and the type codes follow the network shown
    // (0 and no change when none is shown).
    void FollowShownNetwork();
    void LoadValues() override;
    void RevertValues() override;

    // The tab strip: its tab stops (the controls in tab order), the location
    // text of a failure; they follow the tab shown, from the load on.
    void SetTabStrip(QTabWidget* tabs, app::TabStops stops, const char* location);
    void SetTabActions();

    // A drop-down list changed only by the arrow keys and the mouse (a
    // stored text that is none of its items shown as it is); unstored
    // without a key.
    static app::FieldSpec ListField(QWidget* list, const char* key, QStringList items = {});
    static app::FieldSpec CheckField(QWidget* box, const char* key);
    // Selects the entry of a list; a text the list lacks is shown as an
    // entry of its own.
    static void ShowEntry(QComboBox* list, const QString& text);

private:
    QTabWidget* m_tabs = nullptr;
    app::TabStops m_tabStops;
    QString m_tabLocation;
};

} // namespace mavek
