/*
 * Gives the programs their shared services: settings with user and machine levels, the string
 * table, start-up and the instance lock, file paths, model and product codes, help, logging and
 * error boxes. Nearly everything reads the one AppContext set by AppInstallContext, so that call
 * has to come first; even the registry keys are entries of its string table. Settings are read
 * from the user's key, then the machine's, then a default, and are written only to the user's key.
 * Most operations run inside a trap that reports through AppReportError, while a few catch
 * failures silently and return a plain negative answer.
 */
#include "Application.h"

#include "SaveFile.h"
#include "StaticData.h"
#include "Trap.h"
#include "WorkingDatabase.h"

#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/Serial.h"
#include "platform/System.h"
#include "platform/Wait.h"
#include "platform/Numbers.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTextStream>
#include <QWidget>

#include <algorithm>
#include <memory>

#ifndef KV_VERSION_MAJOR
// Used when the build defines no version; AppGetVersionString then gives v0.00.00.0000.
#define KV_VERSION_MAJOR 0
#define KV_VERSION_MINOR 0
#define KV_VERSION_PATCH 0
#endif

namespace app {

namespace {
AppContext& ctx()
{
    // Created at the first call, so other static objects may reach it whatever their order of
    // construction.
    static AppContext c;
    return c;
}

// Holds the instance lock from AppInitialise until AppReleaseInstance. Null means this process
// holds none.
std::unique_ptr<plat::SingleInstance>& instanceLock()
{
    static std::unique_ptr<plat::SingleInstance> lock;
    return lock;
}

// The key paths are strings 401 and 400, so without an installed context both are empty.
QString userKey() { return AppGetString(401); }
QString machineKey() { return AppGetString(400); }
} // namespace

void AppInstallContext(AppContext context) { ctx() = std::move(context); }
const AppContext& AppCurrentContext() { return ctx(); }

// The one text form in which settings are stored and compared. Booleans become the words True and
// False, and doubles keep up to 15 significant digits, so 2.50 becomes "2.5".
QString SettingText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 15);
    default: return v.toString();
    }
}

// Accepts a real bool, the words True and False in any case, or a number, where non-zero is true:
// "1" and "-1" give true, "0" gives false. Other text raises a type mismatch, so callers need a
// handler.
bool SettingBool(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = app::SettingText(value).trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    const std::optional<double> number = plat::TryTextToNumber(text);
    if (!number)
        plat::Raise(plat::ErrNo::TypeMismatch, plat::StandardDescription(plat::ErrNo::TypeMismatch));
    return *number != 0;
}

// Unlike SettingBool this never raises on bad text: it reads as far as the digits go. "12abc"
// gives 12, "-7 x" gives -7, and "abc" or an empty text gives 0. A true bool counts as -1.
long SettingNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? -1 : 0;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return static_cast<long>(v.toLongLong());
    case QMetaType::Double: return static_cast<long>(v.toDouble());
    default: break;
    }
    // Leading blanks, an optional sign and the digits that follow.
    const QString s = v.toString().trimmed();
    qsizetype i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
        neg = s[i] == QLatin1Char('-');
        ++i;
    }
    long long n = 0;
    for (; i < s.size() && s[i].isDigit(); ++i) {
        n = n * 10 + s[i].digitValue();
        // Stops soon after the 32-bit limit is passed, so n cannot overflow however many digits
        // follow.
        if (n > 2147483647LL)
            break;
    }
    return static_cast<long>(neg ? -n : n);
}

// --- Settings store --------------------------------------------------------

QVariant RegGetSetting(plat::reg::Root root, const QString& keyPath, const QString& name, const QVariant& def)
{
    // The default stays the answer when the value is absent or empty, or when the read fails
    // inside the trap.
    QVariant result = def;
    TrappedAt(QStringLiteral("Application::RegGetSetting"), [&] {
        const std::optional<QString> v = plat::reg::QueryValue(root, keyPath, name);
        // A value stored as empty counts as not set. Callers that go on to another level depend on
        // this.
        if (!v || v->isEmpty())
            return;
        // Registry text can carry characters after a terminating NUL; only the part before the
        // first one is kept.
        const qsizetype nul = v->indexOf(QChar(0));
        result = nul >= 0 ? v->left(nul) : *v;
    }, kTrapAlways, AppReportError);
    return result;
}

bool RegSaveSetting(plat::reg::Root root, const QString& keyPath, const QString& name, const QVariant& value)
{
    // Remains false if the write throws, so true means that SetValue itself answered true.
    bool result = false;
    TrappedAt(QStringLiteral("Application::RegSaveSetting"), [&] {
        result = plat::reg::SetValue(root, keyPath, name, SettingText(value));
    }, kTrapAlways, AppReportError);
    return result;
}

// Maps a program type, 0 to 4, to the name of its settings subkey. The string ids do not follow
// the order of the types. Other types are reported and give an empty name.
QString AppGetRegKey(int appType)
{
    switch (appType) {
    case 0: return AppGetString(406);
    case 1: return AppGetString(407);
    case 2: return AppGetString(404);
    case 3: return AppGetString(405);
    case 4: return AppGetString(402);
    default:
        // AppReportError prints the pending error, so an older one is cleared first and does not
        // appear in this message.
        plat::Err().Clear();
        AppReportError(QStringLiteral("Application::AppGetRegKey - Invalid AppType"));
        return {};
    }
}

QVariant AppGetSharedUserSetting(const QString& name, const QVariant& def)
{
    QVariant v = def;
    TrappedAt(QStringLiteral("Application::AppGetSharedUserSetting()"), [&] {
        // kValueNotDefined serves as a marker that no real value should equal. It shows that the
        // user's key has nothing, and only then is the machine's key asked, with the caller's
        // default as the last resort.
        v = RegGetSetting(HKEY_CURRENT_USER, userKey(), name, kValueNotDefined);
        if (v.toString() == kValueNotDefined)
            v = RegGetSetting(HKEY_LOCAL_MACHINE, machineKey(), name, def);
    }, kTrapAlways, AppReportError);
    return v;
}

QVariant AppGetUserSetting(int appType, const QString& name, const QVariant& def)
{
    QVariant v = def;
    TrappedAt(QStringLiteral("Application::AppGetUserSetting"), [&] {
        const QString sub = AppGetRegKey(appType);
        // The same two-step lookup as for shared settings, but one level down, in the subkey of
        // the program type.
        v = RegGetSetting(HKEY_CURRENT_USER, AppMakePath({userKey(), sub}), name, kValueNotDefined);
        if (v.toString() == kValueNotDefined)
            v = RegGetSetting(HKEY_LOCAL_MACHINE, AppMakePath({machineKey(), sub}), name, def);
    }, kTrapAlways, AppReportError);
    return v;
}

bool AppSaveSharedUserSetting(const QString& name, const QVariant& value)
{
    bool result = true;
    TrappedAt(QStringLiteral("Application::AppSaveUserSetting"), [&] {
        // Compares with the value in effect, from either level, and writes only a difference. If
        // the machine's key holds "True", saving true writes nothing to the user's key and still
        // answers true; saving 1 does write, because "1" and "True" differ as text.
        const QVariant current = AppGetSharedUserSetting(name, kValueNotDefined);
        if (SettingText(current) != SettingText(value))
            result = RegSaveSetting(HKEY_CURRENT_USER, userKey(), name, value);
    }, kTrapAlways, AppReportError);
    return result;
}

bool AppSaveUserSetting(int appType, const QString& name, const QVariant& value)
{
    bool result = true;
    TrappedAt(QStringLiteral("Application::AppSaveUserSetting"), [&] {
        // Reading with the marker as default makes a setting that is stored nowhere differ from an
        // ordinary new value, so it gets written.
        const QVariant current = AppGetUserSetting(appType, name, kValueNotDefined);
        if (SettingText(current) != SettingText(value))
            result = RegSaveSetting(HKEY_CURRENT_USER, AppMakePath({userKey(), AppGetRegKey(appType)}), name, value);
    }, kTrapAlways, AppReportError);
    return result;
}

// --- Identity, resources and paths -----------------------------------------

bool AppInitialise(bool quiet)
{
    return TrappedAt<bool>(QStringLiteral("Application::AppInitialise"), false, [&]() -> bool {
        // A repeated call in the same process finds the lock it already holds and carries on.
        auto& lock = instanceLock();
        if (!lock)
            lock = std::make_unique<plat::SingleInstance>(ctx().programName);
        if (!lock->Acquired()) {
            // Drops the lock object that failed to acquire, so a later call tries afresh instead
            // of meeting the old failure. quiet suppresses only the message, not the false result.
            lock.reset();
            if (!quiet)
                plat::MsgBox(QStringLiteral("The Application is already running."), 64);
            return false;
        }
        AppInstallPortMap();
        // What a save that was ended part way left (the lock says no save
        // of this program runs now).
        RemoveSaveLeftoversAtStart();
        plat::SetApplicationTitle(AppGetString(104));
        if (QCoreApplication::instance())
            QCoreApplication::setApplicationName(ctx().programName);
        return true;
    }, kTrapAlways, AppReportError);
}

void AppReleaseInstance() { instanceLock().reset(); }

namespace {
QString portSettingName(int n) { return QStringLiteral("COM%1").arg(n); }

// The device text set for port n, without surrounding blanks; empty means the port is not mapped.
// This is also the resolver given to the platform layer.
QString portSetting(int n) { return SettingText(AppGetSharedUserSetting(portSettingName(n), QString())).trimmed(); }
} // namespace

// Registers two callbacks, one giving the mapping of a port and one listing the mapped numbers.
// Both read the settings when they are called, so changed mappings count without installing them
// again.
void AppInstallPortMap()
{
    plat::SetPortResolver(portSetting);
    plat::SetPortMapLister([] {
        QList<int> numbers;
        const QStringList names =
            plat::reg::ValueNames(HKEY_CURRENT_USER, userKey()) + plat::reg::ValueNames(HKEY_LOCAL_MACHINE, machineKey());
        for (const QString& n : names) {
            // Setting names are COM<n> exactly (no colon, upper case).
            const int number = n.startsWith(QLatin1String("COM")) && !n.endsWith(QLatin1Char(':'))
                ? plat::PortNumberOfName(n) : 0;
            // A name can occur at both levels, hence the duplicate test, and a port with an empty
            // mapping is left out. COM3 for the user plus COM10 and COM3 for the machine yield 3
            // and 10.
            if (number >= 1 && !numbers.contains(number) && !portSetting(number).isEmpty())
                numbers.append(number);
        }
        // Sorted as numbers, so 10 follows 3, which sorting the names would not give.
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    });
}

// Loads and shows a form. With modal equal to 1 it returns only after the form is closed; with
// other values it returns at once. A null form is ignored.
void AppShowForm(QWidget* form, int modal, QWidget* owner)
{
    if (!form)
        return;
    // Setting a parent would otherwise turn the form into a child widget inside the owner;
    // Qt::Window keeps it a window of its own. setParent also hides the widget, so this has to
    // come before show().
    if (owner && form->parentWidget() != owner)
        form->setParent(owner, form->windowFlags() | Qt::Window);
    // LoadableForm is a separate base beside the widget class, so the cast has to cross between
    // bases at run time. Load runs on every call, before the form becomes visible.
    if (auto* loadable = dynamic_cast<LoadableForm*>(form))
        loadable->Load();
    if (modal == 1) {
        if (auto* dlg = qobject_cast<QDialog*>(form)) {
            dlg->exec();
        } else {
            form->setWindowModality(Qt::ApplicationModal);
            form->show();
            // Only QDialog has exec(), so other forms are waited for here. The condition reads the
            // form repeatedly, so the form must not be deleted when it closes.
            plat::WaitUntil([form] { return !form->isVisible(); }, -1);
        }
        return;
    }
    form->show();
    // Paints immediately, so the form has its contents even if the caller does not return to the
    // event loop soon.
    form->repaint();
}

// An unknown id gives an empty text. Ids 104 and 105 are title patterns filled in by nlsFmt; when
// the translator is unavailable, string 108 replaces them. An absent 104 or 105 is still empty,
// because the table is searched first.
QString AppGetString(int id)
{
    try {
        const auto& strings = ctx().strings;
        const auto it = strings.find(id);
        if (it == strings.end())
            return {};
        if (id == 104 || id == 105) {
            if (!ctx().translatorExists || !ctx().translatorExists() || !ctx().nlsFmt)
                return AppGetString(108);
            return ctx().nlsFmt(it->second, {QStringLiteral(" - Unrestricted Wideband")});
        }
        return it->second;
    } catch (...) {
        // Not reported: a text that cannot be made is shown empty, as a text the table lacks.
        return {};
    }
}

// Tells an absent entry from one whose text is empty, which AppGetString cannot.
bool AppHasString(int id) { return ctx().strings.count(id) != 0; }

// An absent or non-numeric string 103 gives type 0.
int AppGetAppType() { return static_cast<int>(SettingNumber(AppGetString(103))); }

// Pads the minor number to two digits and the patch to four, with a fixed 00 between them: 2, 5
// and 31 become v2.05.00.0031.
QString AppGetVersionString()
{
    return QStringLiteral("v%1.%2.00.%3")
        .arg(KV_VERSION_MAJOR)
        .arg(KV_VERSION_MINOR, 2, 10, QLatin1Char('0'))
        .arg(KV_VERSION_PATCH, 4, 10, QLatin1Char('0'));
}

bool AppRunProgram(const QString& path)
{
    try {
        qint64 pid = 0;
        // The new process is detached, so it outlives this one, and it starts in the program's own
        // folder.
        if (!QProcess::startDetached(path, {}, QFileInfo(path).absolutePath(), &pid))
            return false;
        return pid != 0;
    } catch (...) {
        // Not reported: a launch that fails answers false, and the caller
        // says what did not start.
        return false;
    }
}

// Looks for another program's file, first at its InstallPath setting, then at the standard place
// built from string 200 and an entry for the type. Folder and file are returned separately, the
// folder with its trailing slash.
bool AppGetAppLocation(int appType, QString& folder, QString& file, bool defaultWhenMissing)
{
    return TrappedAt<bool>(QStringLiteral("Application::AppGetAppLocation"), false, [&]() -> bool {
        QString path = SettingText(AppGetUserSetting(appType, QStringLiteral("InstallPath"), kValueNotDefined));
        if (AppFileMissing(path)) {
            int below = -1;
            switch (appType) {
            case 0: below = 206; break;
            case 1: below = 205; break;
            case 2: below = 203; break;
            case 3: below = 204; break;
            case 4: below = 201; break;
            default:
                plat::Err().Clear();
                AppReportError(QStringLiteral("Application::AppGetAppLocation - Invalid AppType"));
                break;
            }
            // For an unknown type only the folder from string 200 remains; that is not a file, so
            // the search ends in false.
            path = AppMakePath({AppGetString(200), below > 0 ? AppGetString(below) : QString()});
            if (AppFileMissing(path)) {
                // The result is false in either case. The caller may still ask for the expected
                // location, for instance to suggest it; otherwise folder and file keep their old
                // values.
                if (defaultWhenMissing) {
                    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
                    folder = path.left(slash + 1);
                    file = path.mid(slash + 1);
                }
                return false;
            }
        }
        // "C:/Apps/x.exe" splits into "C:/Apps/" and "x.exe". Without a slash the index is -1, so
        // the folder is empty and the file is the whole text.
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        folder = path.left(slash + 1);
        file = path.mid(slash + 1);
        return true;
    }, kTrapAlways, AppReportError);
}

// Puts one slash between parts unless the text so far is empty or already ends in one: "C:/x/" and
// "y" give "C:/x/y". An empty last part leaves a trailing slash, so "C:/x" and "" give "C:/x/".
QString AppMakePath(const QStringList& parts)
{
    QString out;
    for (const QString& p : parts) {
        if (!out.isEmpty() && !out.endsWith(QLatin1Char('/')))
            out += QLatin1Char('/');
        out += p;
    }
    return out;
}

// Ids that are not listed, including the 0 that stands for an unknown name, fall in tier 1.
int AppGetRadioTier(long modelId)
{
    switch (modelId) {
    case 2: return 2;
    case 3: return 3;
    case 4: case 6: case 10: case 14: case 17: return 4;
    case 7: case 13: case 15: case 18: return 5;
    case 5: case 8: case 11: case 16: case 19: return 6;
    case 9: return 7;
    case 12: return 8;
    default: return 1;
    }
}

QString AppGetRadioModel(long modelId)
{
    // Model names are kept in the string table under the model id. The range is tested before the
    // cast, since a wider long could otherwise be cut down to the id of some other string.
    if (modelId >= INT32_MIN && modelId <= INT32_MAX && AppHasString(static_cast<int>(modelId)))
        return AppGetString(static_cast<int>(modelId));
    return QStringLiteral("Undefined");
}

// Searches in the order of modelOrder, so the first id wins if two share a name; 0 means not
// found.
long AppFindRadioModelCode(const QString& modelName)
{
    for (long id : ctx().modelOrder)
        if (AppGetRadioModel(id) == modelName)
            return id;
    return 0;
}

// Besides finding the id, this builds the product code and passes it to setProductCode. Use
// AppFindRadioModelCode for a lookup without that effect.
long AppGetRadioModelCode(const QString& modelName)
{
    long found = 0;
    TrappedAt(QStringLiteral("Application::AppGetRadioModelCode"), [&] {
        // Stored outside the trapped body before the code is built, so the id is still returned if
        // a later step fails.
        found = AppFindRadioModelCode(modelName);
        const ProductCodeParts parts = ctx().productCodeParts ? ctx().productCodeParts() : ProductCodeParts{};
        const bool kv = found >= 14 && found <= 19;
        // The parts are joined without separators. With model 16, band code X, bandwidth 2, type
        // digit 1 and compliance code Z the result is KVC, X, 2, 6, 1, Z, or KVCX261Z. An unknown
        // name still produces a code, with QEL and tier 1.
        QString code = kv ? QStringLiteral("KVC") : QStringLiteral("QEL");
        code += parts.bandCode;
        code += QString::number(parts.bandwidth);
        code += QString::number(AppGetRadioTier(found));
        code += ctx().productTypeDigit ? ctx().productTypeDigit(found) : QString();
        code += parts.complianceCode;
        if (ctx().setProductCode)
            ctx().setProductCode(code, kv);
    }, kTrapAlways, AppReportError);
    return found;
}

bool AppHtmlHelpInstalled()
{
    // Help pages are shown by the programs' own help viewer, which is always
    // present.
    return true;
}

bool AppIsMultiLingual() { return AppGetString(900).toLower() == QLatin1String("true"); }

bool AppGetHelp(QString& helpPath, int& helpType, const QString& languageName)
{
    return TrappedAt<bool>(QStringLiteral("Application::AppGetHelp"), false, [&]() -> bool {
        // Cleared first, so a false result does not leave an earlier path with the caller.
        helpPath.clear();
        QString name;
        if (AppIsMultiLingual()) {
            if (languageName == QLatin1String("French"))
                name = AppGetString(602);
            else if (languageName == QLatin1String("Spanish"))
                name = AppGetString(603);
            else if (languageName == QLatin1String("Chinese, Simplified"))
                name = AppGetString(604);
            else
                name = AppGetString(601);
        } else {
            // A program in one language uses the same entry, 601, that serves as the fallback for
            // languages not listed above.
            name = AppGetString(601);
        }
        // The type follows from the last four characters, compared in lower case only: 1 for .hlp,
        // 2 for .chm, and 0 with a false result for anything else.
        const QString ext = name.right(4);
        if (ext == QLatin1String(".hlp"))
            helpType = 1;
        else if (ext == QLatin1String(".chm"))
            helpType = 2;
        else {
            helpType = 0;
            return false;
        }
        // Must precede the suffix added below, because ">SeeAlso" names a window and is not part
        // of the file name.
        if (AppLocalFileMissing(name)) {
            helpType = 0;
            return false;
        }
        if (helpType == 1)
            name += QStringLiteral(">SeeAlso");
        else if (!AppHtmlHelpInstalled()) {
            helpType = 0;
            return false;
        }
        helpPath = AppMakePath({plat::ProgramFolder(), name});
        return true;
    }, kTrapAlways, AppReportError);
}

QString AppGetDbFileExtension(const QString& name)
{
    return TrappedAt<QString>(QStringLiteral("Application::AppGetDbFileExtension"), QString(), [&]() -> QString {
        const bool qel = ctx().qelRunning && ctx().qelRunning();
        // String 504 applies while qelRunning answers true; otherwise the context says which entry
        // holds the extension.
        const QString ext = AppGetString(qel ? 504 : ctx().dataFileExtensionId);
        // The comparison respects case: with the extension .abc, "job.abc" stays as it is and
        // "job.ABC" becomes "job.ABC.abc".
        if (name.endsWith(ext, Qt::CaseSensitive))
            return name;
        return name + ext;
    }, kTrapAlways, AppReportError);
}

bool AppFileMissing(const QString& path)
{
    try {
        if (path.isEmpty())
            return true;
        const QFileInfo fi(path);
        const QString pattern = fi.fileName();
        // A name with * or ? is a search: one matching file is enough, hidden and system files
        // included. Folders do not count, here or in the plain test below.
        if (pattern.contains(QLatin1Char('*')) || pattern.contains(QLatin1Char('?'))) {
            const QDir dir = fi.absoluteDir();
            return dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System).isEmpty();
        }
        return !fi.isFile();
    } catch (...) {
        // Not reported: a path that cannot be searched counts as missing,
        // and the caller says what it lacks.
        return true;
    }
}

bool AppLocalFileMissing(const QString& fileName)
{
    return AppFileMissing(AppMakePath({plat::ProgramFolder(), fileName}));
}

bool AppFolderExists(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

QString AppUserFolder() { return plat::UserDataFolder(ctx().programName); }

// Brings the user's working copy of the database up to date from the one in the program folder and
// returns the path of the copy. An empty result means that no copy could be made or that another
// failure was trapped.
QString AppGetSchema()
{
    return TrappedAt<QString>(QStringLiteral("Application::AppGetSchema"), QString(), [&]() -> QString {
        const QString name = AppGetString(107);
        const QString working = AppMakePath({AppUserFolder(), name});
        WorkingCopyOutcome outcome = WorkingCopyOutcome::Kept;
        try {
            outcome = UpdateWorkingDatabase(AppMakePath({plat::ProgramFolder(), name}), working, DatabasePassword());
        } catch (const plat::VbError& e) {
            // A copy that cannot be made is told in the user's words: the
            // failure names the copy and the reason.
            if (e.number() != plat::ErrNo::PathFileAccessError)
                throw;
            ReportWorkingCopyNotMade(e.description());
            return QString();
        }
        // Only outcomes that discarded an existing copy are logged, since data in it may have been
        // replaced; the others pass silently.
        switch (outcome) {
        case WorkingCopyOutcome::Replaced:
            AppWriteLog({QStringLiteral("The working database %1 was of another version or did not open; "
                                        "it was made again from the program's copy.")
                             .arg(working)});
            break;
        case WorkingCopyOutcome::Repaired:
            AppWriteLog({QStringLiteral("The working database %1 lacked tables or columns of this version; "
                                        "it was made again from the program's copy.")
                             .arg(working)});
            break;
        case WorkingCopyOutcome::Kept:
        case WorkingCopyOutcome::Created:
        case WorkingCopyOutcome::NoSchema: break;
        }
        return working;
    }, kTrapAlways, AppReportError);
}

void AppShowSplash()
{
    TrappedAt(QStringLiteral("Application::AppShowSplash"), [&] {
        if (!ctx().createSplash)
            return;
        // Owns the splash, which is therefore destroyed when the body ends, also when something
        // throws.
        std::unique_ptr<QWidget> splash(ctx().createSplash());
        if (!splash)
            return;
        AppShowForm(splash.get(), 0, nullptr);
        // The wait that follows does not process events, so pending ones have to be handled now
        // for the splash to appear.
        QCoreApplication::processEvents();
        AppWait(2, false);
        splash->close();
    }, kTrapAlways, AppReportError);
}

void AppWait(double seconds, bool pumpEvents)
{
    TrappedAt(QStringLiteral("Application::AppWait"), [&] {
        // Fractions of a millisecond are cut off, so 1.2345 seconds become 1234 ms before scaling.
        plat::WaitUntil(nullptr, plat::ScaledMs(static_cast<int>(seconds * 1000.0)), pumpEvents);
    }, kTrapAlways, AppReportError);
}

// Shows the error currently held by plat::Err(), so it has to be called before anything clears or
// replaces that error.
void AppReportError(const QString& location)
{
    const plat::ErrObject& e = plat::Err();
    // Description and location are inserted in one call, so a percent sequence such as %3 inside
    // the description is not taken for a placeholder.
    plat::MsgBox(QStringLiteral("Error: %1 %2 [%3]").arg(e.Number).arg(e.Description, location), 16);
}

bool AppInIDE()
{
    // A built program never runs inside a development environment here.
    return false;
}

QString AppLogPath() { return AppMakePath({AppUserFolder(), ctx().programName + QStringLiteral(".log")}); }

// Appends one entry: a line with date and time, the given lines indented by a tab, and a blank
// line.
bool AppWriteLog(const QStringList& lines)
{
    try {
        QFile f(AppLogPath());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        const QLocale loc = QLocale::system();
        const QDateTime now = QDateTime::currentDateTime();
        QByteArray out = (loc.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                          now.time().toString(QStringLiteral("HH:mm:ss")))
                             .toUtf8() +
                         "\r\n";
        for (const QString& l : lines)
            out += "\t" + l.toUtf8() + "\r\n";
        out += "\r\n";
        // The entry goes out in a single write, and only a complete one counts as success.
        return f.write(out) == out.size();
    } catch (...) {
        // Not reported: the log is the program's own record, and a log that
        // cannot be written answers false without a box.
        return false;
    }
}

QString AppFactoryDefault(int appType, const QString& name)
{
    const QString file = AppMakePath({plat::ProgramFolder(), QStringLiteral("defaults.ini")});
    // Without the file there are no factory defaults, and callers get an empty text.
    if (!QFileInfo::exists(file))
        return {};
    QSettings s(file, QSettings::IniFormat);
    const QString group = AppGetRegKey(appType);
    // The group is the same subkey name the registry settings use; when it is empty, the name is
    // looked up at the top level of the file.
    return s.value(group.isEmpty() ? name : group + QLatin1Char('/') + name).toString();
}

QString AppGetProgramSetting(const QString& name)
{
    const int appType = AppGetAppType();
    // The factory default serves as the last resort, so the order is user's key, machine's key,
    // defaults.ini, then empty text.
    return SettingText(AppGetUserSetting(appType, name, AppFactoryDefault(appType, name)));
}

} // namespace app
