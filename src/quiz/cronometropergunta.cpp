#include "quiz/cronometropergunta.h"

#include "platform/relogio.h"

#include <QLocale>
#include <QtMath>
#include <cmath>

namespace marapa::quiz {

void CronometroPergunta::iniciar(double decorrido)
{
    // The elapsed time comes from the server: anything beyond a day (or not a number) is
    // taken as a fresh start rather than overflowing the clock arithmetic.
    const double ms = decorrido * 1000.0;
    const bool plausivel = std::isfinite(ms) && std::abs(ms) <= 86400000.0;
    m_inicioMs = m_relogio.milissegundos() - (plausivel ? qRound64(ms) : 0);
}

double CronometroPergunta::decorrido() const
{
    return (m_relogio.milissegundos() - m_inicioMs) / 1000.0;
}

QString CronometroPergunta::formatar(double segundos, bool zeroSemDigito)
{
    QLocale local;
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    QString texto = local.toString(segundos, 'f', 3);
    if (zeroSemDigito && qAbs(segundos) < 1.0 && texto.startsWith(QLatin1Char('0')))
        texto.remove(0, 1);
    return texto;
}

double CronometroPergunta::anguloDe(double segundos)
{
    return segundos * 2.0 * M_PI / 60.0;
}

TiqueRelogio CronometroPergunta::tique(int limite, bool cronometro) const
{
    TiqueRelogio t;
    const double passado = decorrido();
    t.angulo = anguloDe(passado);
    if (passado > limite) {
        t.texto = QStringLiteral("Tempo esgotado!");
        t.negrito = false;
        t.esgotado = true;
        return t;
    }
    t.texto = formatar(cronometro ? passado : limite - passado);
    t.piscar = limite - passado < 10;
    return t;
}

} // namespace marapa::quiz
