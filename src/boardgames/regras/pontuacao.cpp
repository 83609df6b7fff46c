/*
 * Computes rating updates: NovaPontuacao picks the established or the provisional formula, works
 * it out in double precision, and passes the result to Arredondar, which rounds it the way ratings
 * are shown. Both functions reject values outside the 16-bit range.
 */
#include "boardgames/regras/pontuacao.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace marapa::regras {
namespace {

constexpr int kJogosEstabelecido = 20;

// Rejects NaN and infinities as well as anything beyond the range of qint16.
bool cabeEm16Bits(double x)
{
    return std::isfinite(x) && x >= std::numeric_limits<qint16>::min() &&
           x <= std::numeric_limits<qint16>::max();
}

} // namespace

int Arredondar(double x)
{
    if (!cabeEm16Bits(x))
        return 0;
    const float valor = static_cast<float>(x);
    const float acima = std::floor(valor + 1.0f);
    const float comMargem = valor + 0.25799f;
    // Example: 1516.75 plus the margin gives 1517.00799, which is at or above 1517, so the result
    // is 1517.
    const float arredondado = comMargem >= acima ? acima : std::floor(valor);
    return cabeEm16Bits(arredondado) ? static_cast<int>(arredondado) : 0;
}

QString NovaPontuacao(double R, double Ro, int n, int no, int resultado)
{
    const float r = static_cast<float>(R);
    const float ro = static_cast<float>(Ro);
    if (!std::isfinite(r) || !std::isfinite(ro))
        return {};
    n = std::max(n, 0);
    no = std::max(no, 0);
    const bool oponenteEstabelecido = no >= kJogosEstabelecido;

    double x = 0;
    if (n >= kJogosEstabelecido) {
        const double s = resultado > 0 ? 1.0 : resultado == 0 ? 0.5 : 0.0;
        const double e = 1.0 / (1.0 + std::pow(10.0, (double(ro) - double(r)) / 400.0));
        const double k = oponenteEstabelecido ? 32.0 : double(no) / kJogosEstabelecido;
        x = r + (s - e) * k;
    } else {
        const double c = oponenteEstabelecido ? 400.0 : 200.0;
        // Example: n = 0, r = 1500, ro = 1600, an established opponent and a win give (0 + 1550 +
        // 400) / 1 = 1950.
        x = (double(r) * n + (double(r) + double(ro)) / 2.0 + resultado * c) / (n + 1.0);
    }
    if (!cabeEm16Bits(x))
        return {};
    return QString::number(Arredondar(x));
}

} // namespace marapa::regras
