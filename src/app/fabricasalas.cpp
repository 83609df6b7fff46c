#include "app/fabricasalas.h"

#include "boardgames/canal02.h"
#include "boardgames/canal03.h"
#include "boardgames/comandosxadrez.h"
#include "boardgames/tabuleiro.h"
#include "mainwindow/mdi.h"
#include "mainwindow/selecaojogadores.h"
#include "quiz/ambientequiz.h"
#include "quiz/canal01.h"

namespace marapa::app {

namespace {

/// The players list of a board room opens what the quiz rooms open: the main window's
/// nickname menu for this room, and a private message on a double click.
void ligarJogadores(janelas::SalaLista *sala, quiz::AmbienteQuiz &ambiente)
{
    QObject::connect(sala->selecao(), &janelas::SelecaoJogadores::menuApelido, sala,
                     [sala, &ambiente](const QString &apelido, const QPoint &onde) {
                         ambiente.menuApelido(apelido, sala->canal(), onde);
                     });
    QObject::connect(sala->selecao(), &janelas::SelecaoJogadores::duploClique, sala,
                     [&ambiente](const QString &apelido) { ambiente.mensagemPrivada(apelido); });
}

/// The chess room, its players list and the windows its game panel and cards open.
boardgames::Canal02 *novaSalaDeXadrez(core::Cliente &cliente, quiz::AmbienteQuiz &ambiente)
{
    auto *sala = new boardgames::Canal02(cliente);
    ligarJogadores(sala, ambiente);
    sala->setAbrirMensagem(
        [&ambiente](const QString &apelido) { ambiente.mensagemPrivada(apelido); });
    sala->setAbrirPerfil([&ambiente](const QString &apelido) { ambiente.abrirFicha(apelido); });
    return sala;
}

} // namespace

janelas::RegistroSalas::Fabrica fabricaDeSalas(core::Cliente &cliente, quiz::AmbienteQuiz &ambiente,
                                               plataforma::Teclado &teclado)
{
    return [&cliente, &ambiente, &teclado](int tipo, const QString &nome) -> janelas::JanelaSala * {
        switch (tipo) {
        case 0:
        case 1:
        case 4: {
            auto *sala = new quiz::Canal01(cliente, ambiente, teclado);
            sala->setFormaBatePapo(tipo == 0);
            return sala;
        }
        case 2:
            return novaSalaDeXadrez(cliente, ambiente);
        case 5: {
            auto *sala = new boardgames::Canal03(cliente);
            ligarJogadores(sala, ambiente);
            sala->tabuleiro()->setTamanho(nome.contains(QLatin1String("64")) ? 8 : 10);
            return sala;
        }
        default:
            return nullptr;
        }
    };
}

void registrarComandosJogos(core::Cliente &cliente, janelas::Mdi &mdi)
{
    boardgames::registrarComandosXadrez(
        cliente, [&mdi] { return qobject_cast<boardgames::Canal02 *>(mdi.salas().canal02()); });
}

} // namespace marapa::app
