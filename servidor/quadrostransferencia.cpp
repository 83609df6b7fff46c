#include "quadrostransferencia.h"

#include <algorithm>

namespace marapa::servidor {
namespace {

constexpr QByteArrayView kFimX("\n\n\n");
constexpr QByteArrayView kFimZ("\n\n\n\x1a\x1a\x1a");

} // namespace

FragmentoMontado montarFragmento(QByteArrayView dados)
{
    QByteArrayView carga = dados.first(std::min(dados.size(), kCargaFragmento));
    FragmentoMontado f;
    // A payload ending in a line feed would let the terminator start one byte early.
    if (!carga.contains(kFimX) && !carga.endsWith('\n')) {
        f.quadro.reserve(carga.size() + 5);
        f.quadro.append("aX").append(carga).append(kFimX);
        f.consumidos = carga.size();
        return f;
    }
    // The "aZ" terminator cannot overlap itself, so only a copy inside the payload matters:
    // cut the payload in the middle of it (after its line feeds).
    const qsizetype dentro = carga.indexOf(kFimZ);
    if (dentro >= 0)
        carga = carga.first(dentro + 3);
    f.quadro.reserve(carga.size() + 8);
    f.quadro.append("aZ").append(carga).append(kFimZ);
    f.consumidos = carga.size();
    return f;
}

} // namespace marapa::servidor
