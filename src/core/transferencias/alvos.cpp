/*
 * Reads and sets a transfer target's tag: a Temporizador's Tag member, otherwise the dynamic
 * property "Tag", which setProperty on an undeclared name creates. A null target yields empty text
 * or no change.
 */
#include "core/transferencias/alvos.h"

#include "platform/temporizador.h"

#include <QVariant>

namespace marapa::transferencias {

namespace {
constexpr char kPropriedadeTag[] = "Tag";
} // namespace

QString tagDe(const QObject *alvo)
{
    if (!alvo)
        return {};
    if (const auto *timer = qobject_cast<const plataforma::Temporizador *>(alvo))
        return timer->Tag;
    return alvo->property(kPropriedadeTag).toString();
}

void definirTag(QObject *alvo, const QString &tag)
{
    if (!alvo)
        return;
    if (auto *timer = qobject_cast<plataforma::Temporizador *>(alvo))
        timer->Tag = tag;
    else
        alvo->setProperty(kPropriedadeTag, tag);
}

} // namespace marapa::transferencias
