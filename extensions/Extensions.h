#pragma once
// Public enumerations and error numbers of the common-dialog library.
//
// The values are those of the library's type library; where a member bears
// the name of a Win32 constant it has that constant's value, so that flag
// words written by callers for the Windows dialogs keep their meaning here.
// A few members keep the sign-extended 16-bit value the type library gave
// them (-32768 for 0x8000); their "_C" companions carry 32768.

#include <QString>

#include <cstdint>

namespace Extensions {

// Title of the library: the first word of every error-location line.
inline const QString kLibraryTitle = QStringLiteral("Extensions");
// Source of the errors that cCommonDialog raises itself.
inline const QString kCommonDialogSource = QStringLiteral("Extensions.cCommonDialog");

// Colour as automation clients hand it over: an RGB reference (0x00BBGGRR)
// or, with the top bit set, a system colour index.
using OLE_COLOR = uint32_t;

enum EOpenFile : int32_t {
    OFN_READONLY = 0x1,
    OFN_OVERWRITEPROMPT = 0x2,
    OFN_HIDEREADONLY = 0x4,
    OFN_NOCHANGEDIR = 0x8,
    OFN_SHOWHELP = 0x10,
    OFN_ENABLEHOOK = 0x20,
    OFN_ENABLETEMPLATE = 0x40,
    OFN_ENABLETEMPLATEHANDLE = 0x80,
    OFN_NOVALIDATE = 0x100,
    OFN_ALLOWMULTISELECT = 0x200,
    OFN_EXTENSIONDIFFERENT = 0x400,
    OFN_PATHMUSTEXIST = 0x800,
    OFN_FILEMUSTEXIST = 0x1000,
    OFN_CREATEPROMPT = 0x2000,
    OFN_SHAREAWARE = 0x4000,
    OFN_NOREADONLYRETURN = -32768,
    OFN_NOTESTFILECREATE = 0x10000,
    OFN_NONETWORKBUTTON = 0x20000,
    OFN_NOLONGNAMES = 0x40000,
    OFN_EXPLORER = 0x80000,
    OFN_NODEREFERENCELINKS = 0x100000,
    OFN_LONGNAMES = 0x200000,
    OFN_ENABLEINCLUDENOTIFY = 0x400000,
    OFN_ENABLESIZING = 0x800000,
    OFN_NOREADONLYRETURN_C = 32768,
};

enum EChooseColor : int32_t {
    CC_RGBInit = 0x1,
    CC_FullOpen = 0x2,
    CC_PreventFullOpen = 0x4,
    CC_ColorShowHelp = 0x8,
    CC_SolidColor = 0x80,
    CC_AnyColor = 0x100,
    CC_ENABLEHOOK = 0x10,
    CC_ENABLETEMPLATE = 0x20,
    CC_EnableTemplateHandle = 0x40,
};

enum EChooseFont : int32_t {
    CF_ScreenFonts = 0x1,
    CF_PrinterFonts = 0x2,
    CF_BOTH = 0x3,
    CF_FontShowHelp = 0x4,
    CF_UseStyle = 0x80,
    CF_EFFECTS = 0x100,
    CF_AnsiOnly = 0x400,
    CF_NoVectorFonts = 0x800,
    CF_NoOemFonts = 0x800,
    CF_NoSimulations = 0x1000,
    CF_LimitSize = 0x2000,
    CF_FixedPitchOnly = 0x4000,
    CF_WYSIWYG = -32768,
    CF_ForceFontExist = 0x10000,
    CF_ScalableOnly = 0x20000,
    CF_TTOnly = 0x40000,
    CF_NoFaceSel = 0x80000,
    CF_NoStyleSel = 0x100000,
    CF_NoSizeSel = 0x200000,
    CF_SelectScript = 0x400000,
    CF_NoScriptSel = 0x800000,
    CF_NoVertFonts = 0x1000000,
    CF_InitToLogFontStruct = 0x40,
    CF_Apply = 0x200,
    CF_EnableHook = 0x8,
    CF_EnableTemplate = 0x10,
    CF_EnableTemplateHandle = 0x20,
    CF_FontNotSupported = 568,
    CF_WYSIWYG_C = 32768,
};

enum EFontType : int32_t {
    Simulated_FontType = -32768,
    Printer_FontType = 0x4000,
    Screen_FontType = 0x2000,
    Bold_FontType = 0x100,
    Italic_FontType = 0x200,
    Regular_FontType = 0x400,
    Simulated_FontType_C = 32768,
};

enum EPrintDialog : int32_t {
    PD_ALLPAGES = 0x0,
    PD_SELECTION = 0x1,
    PD_PAGENUMS = 0x2,
    PD_NOSELECTION = 0x4,
    PD_NOPAGENUMS = 0x8,
    PD_COLLATE = 0x10,
    PD_PRINTTOFILE = 0x20,
    PD_PRINTSETUP = 0x40,
    PD_NOWARNING = 0x80,
    PD_RETURNDC = 0x100,
    PD_RETURNIC = 0x200,
    PD_RETURNDEFAULT = 0x400,
    PD_SHOWHELP = 0x800,
    PD_ENABLEPRINTHOOK = 0x1000,
    PD_ENABLESETUPHOOK = 0x2000,
    PD_ENABLEPRINTTEMPLATE = 0x4000,
    PD_ENABLESETUPTEMPLATE = -32768,
    PD_ENABLEPRINTTEMPLATEHANDLE = 0x10000,
    PD_ENABLESETUPTEMPLATEHANDLE = 0x20000,
    PD_USEDEVMODECOPIES = 0x40000,
    PD_USEDEVMODECOPIESANDCOLLATE = 0x40000,
    PD_DISABLEPRINTTOFILE = 0x80000,
    PD_HIDEPRINTTOFILE = 0x100000,
    PD_NONETWORKBUTTON = 0x200000,
    PD_ENABLESETUPTEMPLATE_C = -32768,
};

enum EPageSetup : int32_t {
    PSD_Defaultminmargins = 0x0,
    PSD_InWinIniIntlMeasure = 0x0,
    PSD_MINMARGINS = 0x1,
    PSD_MARGINS = 0x2,
    PSD_INTHOUSANDTHSOFINCHES = 0x4,
    PSD_INHUNDREDTHSOFMILLIMETERS = 0x8,
    PSD_DISABLEMARGINS = 0x10,
    PSD_DISABLEPRINTER = 0x20,
    PSD_NoWarning = 0x80,
    PSD_DISABLEORIENTATION = 0x100,
    PSD_ReturnDefault = 0x400,
    PSD_DISABLEPAPER = 0x200,
    PSD_ShowHelp = 0x800,
    PSD_EnablePageSetupHook = 0x2000,
    PSD_EnablePageSetupTemplate = -32768,
    PSD_EnablePageSetupTemplateHandle = 0x20000,
    PSD_EnablePagePaintHook = 0x40000,
    PSD_DisablePagePainting = 0x80000,
};

// Extended error codes of a failed dialog (ExtendedError).
enum EDialogError : int32_t {
    CDERR_DIALOGFAILURE = -1,
    CDERR_GENERALCODES = 0x0,
    CDERR_STRUCTSIZE = 0x1,
    CDERR_INITIALIZATION = 0x2,
    CDERR_NOTEMPLATE = 0x3,
    CDERR_NOHINSTANCE = 0x4,
    CDERR_LOADSTRFAILURE = 0x5,
    CDERR_FINDRESFAILURE = 0x6,
    CDERR_LOADRESFAILURE = 0x7,
    CDERR_LOCKRESFAILURE = 0x8,
    CDERR_MEMALLOCFAILURE = 0x9,
    CDERR_MEMLOCKFAILURE = 0xA,
    CDERR_NOHOOK = 0xB,
    CDERR_REGISTERMSGFAIL = 0xC,
    PDERR_PRINTERCODES = 0x1000,
    PDERR_SETUPFAILURE = 0x1001,
    PDERR_PARSEFAILURE = 0x1002,
    PDERR_RETDEFFAILURE = 0x1003,
    PDERR_LOADDRVFAILURE = 0x1004,
    PDERR_GETDEVMODEFAIL = 0x1005,
    PDERR_INITFAILURE = 0x1006,
    PDERR_NODEVICES = 0x1007,
    PDERR_NODEFAULTPRN = 0x1008,
    PDERR_DNDMMISMATCH = 0x1009,
    PDERR_CREATEICFAILURE = 0x100A,
    PDERR_PRINTERNOTFOUND = 0x100B,
    PDERR_DEFAULTDIFFERENT = 0x100C,
    CFERR_CHOOSEFONTCODES = 0x2000,
    CFERR_NOFONTS = 0x2001,
    CFERR_MAXLESSTHANMIN = 0x2002,
    FNERR_FILENAMECODES = 0x3000,
    FNERR_SUBCLASSFAILURE = 0x3001,
    FNERR_INVALIDFILENAME = 0x3002,
    FNERR_BUFFERTOOSMALL = 0x3003,
    CCERR_CHOOSECOLORCODES = 0x5000,
};

// Help commands (ShowHelp).
enum EShowHelpCommands : int32_t {
    HELP_COMMAND = 0x102,
    HELP_CONTENTS = 0x3,
    HELP_CONTEXT = 0x1,
    HELP_CONTEXTPOPUP = 0x8,
    HELP_FORCEFILE = 0x9,
    HELP_HELPONHELP = 0x4,
    HELP_INDEX = 0x3,
    HELP_KEY = 0x101,
    HELP_MULTIKEY = 0x201,
    HELP_PARTIALKEY = 0x105,
    HELP_QUIT = 0x2,
    HELP_SETCONTENTS = 0x5,
    HELP_SETINDEX = 0x5,
    HELP_SETWINPOS = 0x203,
    HELP_FINDER = 0xB,
};

// Window states of the help window (SetHelpPosition).
enum EShowHelpWindowPos : int32_t {
    SW_HIDE = 0,
    SW_MAXIMIZE = 3,
    SW_MINIMIZE = 6,
    SW_SHOW = 5,
    SW_SHOWMAXIMIZED = 3,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMINNOACTIVE = 7,
    SW_SHOWNA = 8,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOWNORMAL = 1,
};

enum EErrorCommonDialog : int32_t {
    eeBaseCommonDialog = 13450,
};

enum EPrintRange : int32_t {
    eprAll = 0,
    eprPageNumbers = 1,
    eprSelection = 2,
};

enum EOrientation : int32_t {
    eoPortrait = 1,
    eoLandscape = 2,
};

enum EPrintQuality : int32_t {
    epqDraft = -1,
    epqLow = -2,
    epqMedium = -3,
    epqHigh = -4,
};

enum EPageSetupUnits : int32_t {
    epsuInches = 0,
    epsuMillimeters = 1,
};

enum EPaperSize : int32_t {
    epsLetter = 1,
    epsLetterSmall,
    epsTabloid,
    epsLedger,
    epsLegal,
    epsStatement,
    epsExecutive,
    epsA3,
    epsA4,
    epsA4Small,
    epsA5,
    epsB4,
    epsB5,
    epsFolio,
    epsQuarto,
    eps10x14,
    eps11x17,
    epsNote,
    epsEnv9,
    epsEnv10,
    epsEnv11,
    epsEnv12,
    epsEnv14,
    epsCSheet,
    epsDSheet,
    epsESheet,
    epsEnvDL,
    epsEnvC3,
    epsEnvC4,
    epsEnvC5,
    epsEnvC6,
    epsEnvC65,
    epsEnvB4,
    epsEnvB5,
    epsEnvB6,
    epsEnvItaly,
    epsenvmonarch,
    epsEnvPersonal,
    epsFanfoldUS,
    epsFanfoldStdGerman,
    epsFanfoldLglGerman,
    epsUser = 256,
};

// Error numbers that the library raises itself.
namespace ErrNo {
inline constexpr long UserCancel = 20001;            // "User selected cancel."
inline constexpr long InvalidHelpCommand = 13705;    // ShowHelp with HELP_MULTIKEY or HELP_SETWINPOS
inline constexpr long InvalidPropertyValue = 380;    // a font value the font object refuses
} // namespace ErrNo

} // namespace Extensions
