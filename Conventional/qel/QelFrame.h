#pragma once
// What every QEL item transform shares: the location text of its failure
// report, the QEL version gates, the model gates and the list of features
// that an imported file holds and the radios lack. Each transform declares
// its bit fields as a table walked in both directions (transforms/
// FieldCodec.h) and registers itself with KV_REGISTER_QEL_TRANSFORM under
// its QEL item number.

#include "transforms/FieldCodec.h"

#include <functional>
#include <initializer_list>

namespace mavek::qel {

// The boundary of QEL item transform n: "QELItem<n> Transformation
// Function" reports a trapped failure, which gives False.
bool RunQelTransform(int itemNumber, const std::function<void()>& body, bool trapInDebug = false);

// g_QELVersion as a whole number (0 for a text that is none).
int VersionNumber();
// g_QELVersion compared as text: at or after `from`; from `from` to `to`,
// both included. Four-digit versions compare as their numbers do.
bool VersionFrom(const char* from);
bool VersionBetween(const char* from, const char* to);

// The same tests as field conditions.
std::function<bool()> From(const char* version);
std::function<bool()> Between(const char* from, const char* to);
std::function<bool()> NumberFrom(int version);
std::function<bool()> NumberBetween(int from, int to);

// The current model is one of these ids.
bool ModelIn(std::initializer_list<int> models);
// The models of the later firmware that carry the features of the versions
// "0307" to "0499": 4, 5, 12, 13, 14, 15 and 16.
bool LaterModel();

// Adds a feature (its English name, translated here) to the list shown once
// after the import.
void AddUnsupported(const char* english);

} // namespace mavek::qel
