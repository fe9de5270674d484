// The QEL import's idents and the QEL version, which the QEL item transforms
// share.
#include "transforms/QelKit.h"

namespace ralun {

ReadIdents& QelReadIdents() { return g_QelReadIdents; }

void ResetQelReadIdents() { QelReadIdents() = ReadIdents{}; }

QelIdentsScope::QelIdentsScope(bool ownTransform) : native(TakeReadIdents()), prefix(g_TransformLocationPrefix)
{
    PutReadIdents(QelReadIdents());
    if (ownTransform)
        g_TransformLocationPrefix = QStringLiteral("QEL");
}

QelIdentsScope::~QelIdentsScope()
{
    QelReadIdents() = TakeReadIdents();
    PutReadIdents(native);
    g_TransformLocationPrefix = prefix;
}

int QelVersionNumber()
{
    bool ok = false;
    const int v = g_QELVersion.trimmed().toInt(&ok);
    if (!ok)
        plat::Raise(plat::ErrNo::TypeMismatch);
    return v;
}

} // namespace ralun
