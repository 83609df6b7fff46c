/*
 * Times the chat widgets offscreen. One benchmark has DesenhoZt::montar lay out one formatted line
 * at width 300. The other has AreaMensagens, already holding 10, 200 or 5000 lines, add a line and
 * then render itself into an image. main selects the offscreen platform before creating the
 * QApplication that the widgets need.
 */
#include "platform/relogio.h"
#include "quiz/areamensagens.h"
#include "quiz/desenhozt.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace marapa;

namespace {

// Control characters 3 and 2 are embedded between the text pieces, so each layout meets in-line
// codes.
const QString kLinha = QStringLiteral("Alguém sabe a resposta? ") + QChar(3) +
                       QStringLiteral("4acho que é Paris :) mas não tenho certeza, ") + QChar(2) +
                       QStringLiteral("e você?");

quiz::LinhaChat linha(int n)
{
    quiz::LinhaChat l;
    // n % 7 cycles through seven sender names.
    l.origem = QStringLiteral("jogador%1").arg(n % 7);
    l.quando = QStringLiteral("12:34");
    l.texto = kLinha;
    l.fonte = QFont(QStringLiteral("Verdana"), 10);
    l.cor = Qt::black;
    return l;
}

// Laying out one chat line of about 70 characters with codes and a face.
void MontarLinha(benchmark::State &estado)
{
    const QFont fonte(QStringLiteral("Verdana"), 10);
    for (auto _ : estado)
        benchmark::DoNotOptimize(quiz::DesenhoZt::montar(kLinha, fonte, Qt::black, 300));
}
BENCHMARK(MontarLinha);

// Appending a line to a chat that already holds `range(0)` lines, then drawing the chat.
void AcrescentarEDesenhar(benchmark::State &estado)
{
    plataforma::RelogioSistema relogio;
    int limite = 100000;
    quiz::AreaMensagens area(limite, relogio);
    area.resize(500, 400);
    for (int i = 0; i < estado.range(0); ++i)
        area.adicionar(linha(i));
    QImage imagem(area.size(), QImage::Format_ARGB32_Premultiplied);
    int n = 0;
    for (auto _ : estado) {
        // The chat grows by one line per iteration, so later iterations hold more than range(0)
        // lines.
        area.adicionar(linha(++n));
        area.render(&imagem);
    }
}
BENCHMARK(AcrescentarEDesenhar)->Arg(10)->Arg(200)->Arg(5000);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
