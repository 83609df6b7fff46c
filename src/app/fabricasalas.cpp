#include "app/fabricasalas.h"

#include "boardgames/canal02.h"
#include "boardgames/canal03.h"
#include "boardgames/comandosdamas.h"
#include "boardgames/comandosxadrez.h"
#include "boardgames/tabuleiro.h"
#include "mainwindow/mdi.h"
#include "quiz/canal01.h"

namespace marapa::app {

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
            return new boardgames::Canal02(cliente);
        case 5:
            return new boardgames::Canal03(cliente, nome.contains(QLatin1String("64")) ? 8 : 10);
        default:
            return nullptr;
        }
    };
}

void registrarComandosJogos(core::Cliente &cliente, janelas::Mdi &mdi)
{
    boardgames::registrarComandosXadrez(
        cliente, [&mdi] { return qobject_cast<boardgames::Canal02 *>(mdi.salas().canal02()); });
    boardgames::registrarComandosDamas(cliente, [&mdi] {
        QList<boardgames::Canal03 *> salas;
        for (int canal = 1; canal <= mdi.salas().nSalas(); ++canal)
            if (auto *sala = qobject_cast<boardgames::Canal03 *>(mdi.salas().janela(canal)))
                salas.append(sala);
        return salas;
    });
}

} // namespace marapa::app
