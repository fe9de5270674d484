#pragma once
// Application services shared by the three programs: the settings store over
// the registry layer, the string table that is each program's product
// configuration, titles, paths, model names and tiers, the product code, and
// the small services every window needs (showing a form, the splash, plain
// error boxes, the program log). Each program installs its own context (its
// string table and the few program-wide values these routines read) before
// it calls any of them.

#include "platform/Registry.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <vector>

class QWidget;

namespace app {

// Registry roots.
inline constexpr plat::reg::Root HKEY_CURRENT_USER = plat::reg::Root::CurrentUser;
inline constexpr plat::reg::Root HKEY_LOCAL_MACHINE = plat::reg::Root::LocalMachine;

// The marker a read passes as default to learn that the user key lacks a value.
inline const QString kValueNotDefined = QStringLiteral("<<VALUENOTDEFINED>>");

// Inputs and outputs of the product code that live in the program's globals.
struct ProductCodeParts {
    QString bandCode;
    int bandwidth = 0;
    QString complianceCode;
};

struct AppContext {
    QString programName;               // "KV4700Mavek": lock, data folder, log name
    std::map<int, QString> strings;    // the string table
    // True once the program's translation dictionary exists.
    std::function<bool()> translatorExists;
    // The program's NLSFmt (translate, then fill the placeholders).
    std::function<QString(const QString&, const QStringList&)> nlsFmt;
    // True while an import or export of the earlier application's files runs.
    std::function<bool()> qelRunning;
    // Product code inputs, and where the built code goes.
    std::function<ProductCodeParts()> productCodeParts;
    std::function<void(const QString& code, bool valid)> setProductCode;
    // Creates the program's splash window (shown by AppShowSplash).
    std::function<QWidget*()> createSplash;
    // AppGetRadioModelCode: the model ids in the order in which a model name
    // is looked up, and the type digit of the product code of a model id.
    std::vector<long> modelOrder;
    std::function<QString(long modelId)> productTypeDigit;
    // The string-table id of the program's data-file extension.
    int dataFileExtensionId = 514;
};

// A window whose load step (its Form_Load) runs before it first shows. Load
// does nothing while the window is loaded; a load that fails leaves the
// window not loaded and the program as it was, and raises the failure.
class LoadableForm {
public:
    virtual void Load() = 0;

protected:
    ~LoadableForm() = default;
};

void AppInstallContext(AppContext context);
const AppContext& AppCurrentContext();

// --- Settings store --------------------------------------------------------
QVariant RegGetSetting(plat::reg::Root root, const QString& keyPath, const QString& name, const QVariant& def);
bool RegSaveSetting(plat::reg::Root root, const QString& keyPath, const QString& name, const QVariant& value);
QString AppGetRegKey(int appType);
QVariant AppGetSharedUserSetting(const QString& name, const QVariant& def);
QVariant AppGetUserSetting(int appType, const QString& name, const QVariant& def);
bool AppSaveSharedUserSetting(const QString& name, const QVariant& value);
bool AppSaveUserSetting(int appType, const QString& name, const QVariant& value);

// The text of a setting value (a number default gives its decimal text).
QString SettingText(const QVariant& v);
// A setting value as a number (VB Val-like: leading number, else 0).
long SettingNumber(const QVariant& v);
// A Boolean setting: "True"/"False" (letter case aside) or a number,
// non-zero being True; any other text fails with Type mismatch.
bool SettingBool(const QVariant& v);

// --- Identity, resources and paths -----------------------------------------
// Single instance and title; also maps the serial port numbers to devices
// by the shared settings COM<n> (AppInstallPortMap).
bool AppInitialise(bool quiet);
// Port n opens the device that the shared setting COM<n> names (the user's
// value, else the machine's); the port list shows every such number.
void AppInstallPortMap();
void AppReleaseInstance(); // drops the single-instance lock (tests)
// Shows a window modal (1) or modeless (0) with an owner (or none). A window
// with a load step of its own (LoadableForm) is loaded first; a load that
// fails shows nothing and its failure goes on to the caller, whose trap
// reports it.
void AppShowForm(QWidget* form, int modal, QWidget* owner);
QString AppGetString(int id);
bool AppHasString(int id);
int AppGetAppType();
QString AppGetVersionString();
bool AppRunProgram(const QString& path);
// The folder (with its last "/") and file of a sibling program: its
// InstallPath setting, else the default path below the install folder. False
// when no file is there; folder and file are then left as they were, or
// with defaultWhenMissing set to those of the default path.
bool AppGetAppLocation(int appType, QString& folder, QString& file, bool defaultWhenMissing = false);
QString AppMakePath(const QStringList& parts);
int AppGetRadioTier(long modelId);
QString AppGetRadioModel(long modelId);
long AppGetRadioModelCode(const QString& modelName);
// The model id alone: the first id, in the program's model order, whose
// name is the text; 0 when none is. Builds no product code.
long AppFindRadioModelCode(const QString& modelName);
bool AppGetHelp(QString& helpPath, int& helpType, const QString& languageName);
bool AppHtmlHelpInstalled();
bool AppIsMultiLingual();
QString AppGetDbFileExtension(const QString& name);
bool AppFileMissing(const QString& path);
bool AppLocalFileMissing(const QString& fileName);
bool AppFolderExists(const QString& path);
// The working database in the user's folder, made again from the program
// folder's copy when it is missing, of another schema version or lacking a
// table or column of it (common/WorkingDatabase.h); a copy made again in
// place of one there was says so in the program log.
QString AppGetSchema();
QString AppUserFolder();
void AppShowSplash();
void AppWait(double seconds, bool pumpEvents);
void AppReportError(const QString& location);
bool AppInIDE();
bool AppWriteLog(const QStringList& lines);
// The path of the program log (the program's name with ".log").
QString AppLogPath();
// The factory value of a setting, from the program folder's defaults file
// ("defaults.ini", [<sub-key>] name=value); empty when it has none.
QString AppFactoryDefault(int appType, const QString& name);
// A setting of this program whose factory value is in its defaults file:
// the user's (or machine's) value, else the factory one.
QString AppGetProgramSetting(const QString& name);

} // namespace app
