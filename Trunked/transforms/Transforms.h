#pragma once
// The item transforms of the trunked program: one procedure per radio item
// that moves the item between the current network's data in the working
// database and its bytes (ToItem True: database to item). The data-file
// writer and reader and the radio runs find them by number here, so an item
// joins them as soon as its transform is registered; an item whose
// transform has not been registered fails the build or read that meets it.

#include "common/clsItem.h"

#include <cstdint>

namespace ralun {

using TransformFn = bool (*)(app::clsItem& item, bool ToItem);

// The transform registered as TransformItem<n>, or null.
TransformFn FindTransform(int16_t transformNumber);

// Puts fn in the place of the transform of the number (null: none) and
// returns the one it replaced; the tests watch the runs through it.
TransformFn ReplaceTransform(int16_t transformNumber, TransformFn fn);

struct TransformRegistration {
    TransformRegistration(int16_t number, TransformFn fn);
};

// Registers a transform once, at static-initialisation time:
//   KV_REGISTER_TRUNKED_TRANSFORM(42, TransformItem42);
#define KV_REGISTER_TRUNKED_TRANSFORM(number, fn) \
    static const ::ralun::TransformRegistration kvTrunkedTransform##number{number, fn}

// The QEL item transforms (QELItem<n>): the same for the items of the
// earlier application's data files, found by the QEL import and export.
TransformFn FindQelTransform(int16_t transformNumber);
TransformFn ReplaceQelTransform(int16_t transformNumber, TransformFn fn);

struct QelTransformRegistration {
    QelTransformRegistration(int16_t number, TransformFn fn);
};

//   KV_REGISTER_QEL_TRANSFORM(42, QELItem42);
#define KV_REGISTER_QEL_TRANSFORM(number, fn) \
    static const ::ralun::QelTransformRegistration kvQelTransform##number{number, fn}

// The trunked model of an identity's model code ("KV4730", "KV4735",
// "KV4740"): sets g_RadioModel, g_RadioTier and g_ProductType 2 and gives
// the model id. A conventional model's code sets g_ProductType 1 and shows
// that only trunked radios are configured; any other code shows the
// caller's message (English, translated here); both give 0.
int32_t AcceptTrunkedModelCode(const QString& code, const QString& otherModelMessage);
// Whether a data file's identity text (item 0 as characters) is a trunked
// radio's, checked before anything is loaded and changing nothing; when it
// is not, the box the identity's reader would show is shown.
bool IdentityOfATrunkedRadio(const QString& text);

// Item 64 in the form of the program's own data files, or in that of the
// QEL files: always the band-and-compliance byte and the bandwidth
// character; a band no KV4700 radio has refuses the file, and every radio
// becomes a Universal Band radio (a Wide Band source noted as a feature
// the radio cannot take).
enum class BandItemForm { DataFile, Qel };
bool BandItem(const char* location, app::clsItem& item, bool ToItem, BandItemForm form);

// The transforms of this build.
bool TransformItem0(app::clsItem& item, bool ToItem);
bool TransformItem42(app::clsItem& item, bool ToItem);
bool TransformItem64(app::clsItem& item, bool ToItem);

} // namespace ralun
