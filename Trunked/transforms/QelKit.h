#pragma once
// Inside the QEL transforms: the scope in which the QEL import's idents
// stand in the place of those of the program's own data files.
#include "transforms/TransformKit.h"

namespace ralun {

// While it lives, the idents that the items 2, 10 and 12 read are the QEL
// import's; with ownTransform a transform of the program's own data files
// runs as a QEL transform and reports its failures as "QEL" and its own
// location text.
class QelIdentsScope {
public:
    explicit QelIdentsScope(bool ownTransform = false);
    ~QelIdentsScope();
    QelIdentsScope(const QelIdentsScope&) = delete;
    QelIdentsScope& operator=(const QelIdentsScope&) = delete;

private:
    ReadIdents native;
    QString prefix;
};

} // namespace ralun
