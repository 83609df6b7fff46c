// CPU per chat line shown in a room window: the whole client with five chat rooms open in its
// main window, the lines coming from a loopback socket in bursts spread over the rooms, each
// burst drawn before the next. The anchor reads the same bytes from a plain socket, cuts them
// with memchr and appends each line to one of five plain text views of the same size, drawn
// the same way.
#include "../comum/comparacao.h"
#include "apoio/clientecompleto.h"
#include "quiz/areamensagens.h"

#include <QApplication>
#include <QGridLayout>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <array>
#include <cstring>

using namespace marapa;

namespace {

constexpr int kSalas = 5;
constexpr QSize kTela(1280, 800);

QByteArray rajada(int linhas, int &contador)
{
    QByteArray bloco;
    for (int i = 0; i < linhas; ++i, ++contador) {
        bloco += "m jogador" + QByteArray::number(contador % 23) + ' ' +
                 QByteArray::number(contador % kSalas + 1) +
                 " :Algu\xe9m sabe a resposta? \x03"
                 "4acho que \xe9 Paris :) mas n\xe3o tenho certeza, \x02"
                 "e voc\xea?\n";
    }
    return bloco;
}

QTcpSocket *aceitar(QTcpServer &servidor)
{
    while (!servidor.hasPendingConnections())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return servidor.nextPendingConnection();
}

/// Runs bursts of `linhas` lines until every one is shown, and reports CPU per line.
template <typename Escrever, typename Mostradas>
void medirRajadas(benchmark::State &state, Escrever escrever, Mostradas mostradas)
{
    const int linhas = static_cast<int>(state.range(0));
    int contador = 0;
    qint64 alvo = mostradas();
    for (auto _ : state) {
        escrever(rajada(linhas, contador));
        alvo += linhas;
        while (mostradas() < alvo)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Whatever the burst left to draw is drawn now.
        QCoreApplication::processEvents();
    }
    const auto total = static_cast<double>(state.iterations()) * linhas;
    state.SetItemsProcessed(static_cast<int64_t>(total));
    // CPU seconds per displayed line.
    state.counters["cpu_por_linha"] =
        benchmark::Counter(total, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ChatNasSalas(benchmark::State &state)
{
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    teste::ClienteCompleto c(servidor.serverPort());
    c.mdi.resize(kTela);
    c.cliente.conexao.ConectarServidor();
    QTcpSocket *par = aceitar(servidor);
    c.cliente.jogador.Apelido = QStringLiteral("eu");
    c.cliente.conexao.setFase(QStringLiteral("0"));
    QByteArray entrada;
    for (int s = 1; s <= kSalas; ++s)
        entrada += "c " + QByteArray::number(s) + " 0 0 :Sala " + QByteArray::number(s) + '\n';
    for (int s = 1; s <= kSalas; ++s)
        entrada += "C " + QByteArray::number(s) + " 0 0 30 10\n";
    par->write(entrada);
    std::array<quiz::AreaMensagens *, kSalas> areas{};
    for (int s = 1; s <= kSalas; ++s) {
        while (!c.mdi.salas().janela(s))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        areas[s - 1] = c.mdi.salas().janela(s)->findChild<quiz::AreaMensagens *>();
    }
    c.mdi.area()->tileSubWindows();
    QCoreApplication::processEvents();

    medirRajadas(
        state, [par](const QByteArray &bytes) { par->write(bytes); },
        [&areas] {
            qint64 n = 0;
            for (const quiz::AreaMensagens *a : areas)
                n += a->nMensagens();
            return n;
        });
}

// The anchor: five plain text views holding as many lines as a room does, each line the
// time, the nickname and the text as they arrived.
void BM_ChatEmTextoSimples(benchmark::State &state)
{
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    QTcpSocket cliente;
    cliente.connectToHost(QHostAddress::LocalHost, servidor.serverPort());
    QTcpSocket *par = aceitar(servidor);

    QWidget janela;
    janela.resize(kTela);
    auto *grade = new QGridLayout(&janela);
    std::array<QPlainTextEdit *, kSalas> vistas{};
    for (int s = 0; s < kSalas; ++s) {
        vistas[s] = new QPlainTextEdit(&janela);
        vistas[s]->setReadOnly(true);
        vistas[s]->setMaximumBlockCount(200);
        grade->addWidget(vistas[s], s / 3, s % 3);
    }
    janela.show();
    QCoreApplication::processEvents();

    qint64 mostradas = 0;
    QByteArray pendente;
    QObject::connect(&cliente, &QTcpSocket::readyRead, &janela, [&] {
        pendente += cliente.readAll();
        const char *inicio = pendente.constData();
        const char *fim = inicio + pendente.size();
        while (const void *nl = std::memchr(inicio, '\n', static_cast<size_t>(fim - inicio))) {
            const QByteArrayView linha(inicio, static_cast<const char *>(nl) - inicio);
            // "m <nickname> <room> :<text>"
            const qsizetype a = linha.indexOf(' ', 2);
            const qsizetype b = linha.indexOf(' ', a + 1);
            const int sala = linha.sliced(a + 1, b - a - 1).toInt() - 1;
            vistas[sala]->appendPlainText(
                QStringLiteral("12:34 ") + QString::fromLatin1(linha.sliced(2, a - 2)) +
                QStringLiteral(": ") + QString::fromLatin1(linha.sliced(b + 2)));
            ++mostradas;
            inicio = static_cast<const char *>(nl) + 1;
        }
        pendente.remove(0, inicio - pendente.constData());
    });

    medirRajadas(
        state, [par](const QByteArray &bytes) { par->write(bytes); },
        [&mostradas] { return mostradas; });
}

} // namespace

BENCHMARK(BM_ChatNasSalas)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatEmTextoSimples)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::executarComparando({{"BM_ChatNasSalas", "BM_ChatEmTextoSimples", "items_per_second"}});
    benchmark::Shutdown();
    return 0;
}
