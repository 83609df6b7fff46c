// CPU per chat line shown in a room window: the whole client with five chat rooms open in its
// main window, the lines coming from a loopback socket spread over the rooms, in bursts (each
// burst received before the next is sent) or at a steady 400 lines a second. The anchor reads the
// same bytes from a plain socket, cuts them with memchr and appends each line to one of five plain
// text views of the same size, drawn the same way.
#include "../comum/comparacao.h"
#include "apoio/clientecompleto.h"
#include "quiz/areamensagens.h"

#include <QApplication>
#include <QGridLayout>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <array>
#include <cstring>
#include <memory>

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

/// Runs bursts of `linhas` lines, each received before the next is sent, and reports CPU per
/// line (drawing included: it happens in between, as the windows schedule it).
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
        // Whatever is due now runs before the next burst.
        QCoreApplication::processEvents();
    }
    const auto total = static_cast<double>(state.iterations()) * linhas;
    state.SetItemsProcessed(static_cast<int64_t>(total));
    // CPU seconds per displayed line.
    state.counters["cpu_por_linha"] =
        benchmark::Counter(total, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// Sends 400 lines a second on a timer for two seconds, spread over the rooms, and waits until
/// every line is received and shown; reports CPU per line.
template <typename Escrever, typename Recebidas, typename TudoMostrado>
void medirChegadaConstante(benchmark::State &state, Escrever escrever, Recebidas recebidas,
                           TudoMostrado tudoMostrado)
{
    constexpr int kPorSegundo = 400;
    constexpr int kIntervaloMs = 10;
    constexpr int kVezes = 200;
    constexpr int kPorVez = kPorSegundo * kIntervaloMs / 1000;
    int contador = 0;
    qint64 alvo = recebidas();
    for (auto _ : state) {
        QTimer envio;
        envio.setTimerType(Qt::PreciseTimer);
        int enviadas = 0;
        QObject::connect(&envio, &QTimer::timeout, [&] {
            escrever(rajada(kPorVez, contador));
            if (++enviadas == kVezes)
                envio.stop();
        });
        envio.start(kIntervaloMs);
        alvo += kPorVez * kVezes;
        while (envio.isActive() || recebidas() < alvo || !tudoMostrado())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const auto total = static_cast<double>(state.iterations()) * kPorVez * kVezes;
    state.SetItemsProcessed(static_cast<int64_t>(total));
    state.counters["cpu_por_linha"] =
        benchmark::Counter(total, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// The client with five chat rooms open and tiled, fed by `par`.
struct ClienteComSalas
{
    QTcpServer servidor;
    std::unique_ptr<teste::ClienteCompleto> c;
    QTcpSocket *par = nullptr;
    std::array<quiz::AreaMensagens *, kSalas> areas{};

    ClienteComSalas();
    qint64 recebidas() const;
    /// Every room has drawn its last line.
    bool tudoMostrado() const;
};

ClienteComSalas::ClienteComSalas()
{
    servidor.listen(QHostAddress::LocalHost, 0);
    c = std::make_unique<teste::ClienteCompleto>(servidor.serverPort());
    c->mdi.resize(kTela);
    c->cliente.conexao.ConectarServidor();
    par = aceitar(servidor);
    c->cliente.jogador.Apelido = QStringLiteral("eu");
    c->cliente.conexao.setFase(QStringLiteral("0"));
    QByteArray entrada;
    for (int s = 1; s <= kSalas; ++s)
        entrada += "c " + QByteArray::number(s) + " 0 0 :Sala " + QByteArray::number(s) + '\n';
    for (int s = 1; s <= kSalas; ++s)
        entrada += "C " + QByteArray::number(s) + " 0 0 30 10\n";
    par->write(entrada);
    for (int s = 1; s <= kSalas; ++s) {
        while (!c->mdi.salas().janela(s))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        areas[s - 1] = c->mdi.salas().janela(s)->findChild<quiz::AreaMensagens *>();
    }
    c->mdi.area()->tileSubWindows();
    QCoreApplication::processEvents();
}

qint64 ClienteComSalas::recebidas() const
{
    qint64 n = 0;
    for (const quiz::AreaMensagens *a : areas)
        n += a->nMensagens();
    return n;
}

bool ClienteComSalas::tudoMostrado() const
{
    for (const quiz::AreaMensagens *a : areas) {
        if (a->vsa() != a->nMensagens())
            return false;
    }
    return true;
}

void BM_ChatNasSalas(benchmark::State &state)
{
    ClienteComSalas salas;
    QTcpSocket *par = salas.par;
    medirRajadas(
        state, [par](const QByteArray &bytes) { par->write(bytes); },
        [&salas] { return salas.recebidas(); });
}

void BM_ChatNasSalasConstante(benchmark::State &state)
{
    ClienteComSalas salas;
    QTcpSocket *par = salas.par;
    medirChegadaConstante(
        state, [par](const QByteArray &bytes) { par->write(bytes); },
        [&salas] { return salas.recebidas(); }, [&salas] { return salas.tudoMostrado(); });
}

// The anchor: five plain text views holding as many lines as a room does, each line the
// time, the nickname and the text as they arrived.
struct TextoSimples
{
    QTcpServer servidor;
    QTcpSocket cliente;
    QTcpSocket *par = nullptr;
    QWidget janela;
    std::array<QPlainTextEdit *, kSalas> vistas{};
    qint64 mostradas = 0;
    QByteArray pendente;

    TextoSimples();
    void ler();
};

TextoSimples::TextoSimples()
{
    servidor.listen(QHostAddress::LocalHost, 0);
    cliente.connectToHost(QHostAddress::LocalHost, servidor.serverPort());
    par = aceitar(servidor);
    janela.resize(kTela);
    auto *grade = new QGridLayout(&janela);
    for (int s = 0; s < kSalas; ++s) {
        vistas[s] = new QPlainTextEdit(&janela);
        vistas[s]->setReadOnly(true);
        vistas[s]->setMaximumBlockCount(200);
        grade->addWidget(vistas[s], s / 3, s % 3);
    }
    janela.show();
    QCoreApplication::processEvents();
    QObject::connect(&cliente, &QTcpSocket::readyRead, &janela, [this] { ler(); });
}

void TextoSimples::ler()
{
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
}

void BM_ChatEmTextoSimples(benchmark::State &state)
{
    TextoSimples t;
    QTcpSocket *par = t.par;
    medirRajadas(
        state, [par](const QByteArray &bytes) { par->write(bytes); }, [&t] { return t.mostradas; });
}

void BM_ChatEmTextoSimplesConstante(benchmark::State &state)
{
    TextoSimples t;
    QTcpSocket *par = t.par;
    // A plain text view draws at the next pass of the event loop on its own.
    medirChegadaConstante(
        state, [par](const QByteArray &bytes) { par->write(bytes); }, [&t] { return t.mostradas; },
        [] { return true; });
}

} // namespace

BENCHMARK(BM_ChatNasSalas)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatEmTextoSimples)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatNasSalasConstante)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatEmTextoSimplesConstante)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::executarComparando(
        {{"BM_ChatNasSalas", "BM_ChatEmTextoSimples", "items_per_second"},
         {"BM_ChatNasSalasConstante", "BM_ChatEmTextoSimplesConstante", "items_per_second"}});
    benchmark::Shutdown();
    return 0;
}
