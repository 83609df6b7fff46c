#pragma once

#include "apoio/clienteteste.h"
#include "apoio/parroteirizado.h"
#include "core/transferencias/transferencias.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <QUrl>
#include <QtTest>

namespace marapa::teste {

/// A picture box that records the pictures it is given.
class ImagemFalsa : public QObject, public transferencias::AlvoImagem
{
public:
    void receberImagem(const QPixmap &imagem) override
    {
        ultima = imagem;
        ++vezes;
    }
    QPixmap ultima;
    int vezes = 0;
};

/// A room browser that records the addresses it shows.
class NavegadorFalso : public QObject, public transferencias::AlvoNavegador
{
public:
    bool navegar(const QUrl &endereco) override
    {
        enderecos << endereco;
        return true;
    }
    QList<QUrl> enderecos;
};

/// A room window's banner members, recorded.
class JanelaBannerFalsa : public transferencias::JanelaBanner
{
public:
    void limparBanner() override { chamadas << QStringLiteral("limpar"); }
    bool mostrarBanner(const QString &nome, const QUrl &pagina) override
    {
        chamadas << QStringLiteral("mostrar ") + nome;
        paginas << pagina;
        return navegadorFunciona;
    }
    void agendarBanner(const QString &nome) override
    {
        chamadas << QStringLiteral("agendar ") + nome;
    }
    QStringList chamadas;
    QList<QUrl> paginas;
    bool navegadorFunciona = true;
};

/// A logged-in client with its transfers, connected over loopback to a scripted server.
struct SessaoTransferencias
{
    ParRoteirizado par;
    ClienteTeste t;
    transferencias::Transferencias transf{t.cliente};

    SessaoTransferencias()
    {
        t.cliente.pastas().criarPastasDaAplicacao();
        t.cliente.pastas().criarPastasTemporarias();
        t.apontar(par.porta());
        t.cliente.conexao.ConectarServidor();
        t.cliente.jogador.Apelido = QStringLiteral("eu");
        t.cliente.conexao.setFase(QStringLiteral("0"));
        par.aguardarConexoes(1);
        for (plataforma::Temporizador *timer :
             {&transf.env_foto(), &transf.env_bandeira(), &transf.rec_extra()})
            timer->setInterval(10);
    }

    QString tmp(const QString &relativo) const { return t.cliente.pastas().naTemporaria(relativo); }
    QString app(const QString &relativo) const { return t.cliente.pastas().naAplicacao(relativo); }

    /// Waits for a line from the client at or after position `desde` of the peer's list.
    bool esperarLinha(const QString &linha, int desde = 0, int limiteMs = 8000)
    {
        if (par.linhas.indexOf(linha, desde) >= 0)
            return true;
        QEventLoop laco;
        QTimer::singleShot(limiteMs, &laco, &QEventLoop::quit);
        QObject::connect(&par, &ParRoteirizado::linhaRecebida, &laco, [&] {
            if (par.linhas.indexOf(linha, desde) >= 0)
                laco.quit();
        });
        laco.exec();
        return par.linhas.indexOf(linha, desde) >= 0;
    }

    /// Sends a header and waits for its "aR 0".
    bool cabecalho(const QByteArray &linha)
    {
        const int marca = par.linhas.size();
        par.enviar(linha + '\n');
        return esperarLinha(QStringLiteral("aR 0"), marca);
    }

    /// Sends one chunk and waits for the acknowledgement of `total` bytes.
    bool fragmento(const QByteArray &quadro, qint64 total)
    {
        const int marca = par.linhas.size();
        par.enviar(quadro);
        return esperarLinha(QStringLiteral("aR ") + QString::number(total), marca);
    }

    /// Serves a whole file: header, chunks of `fatia` bytes each acknowledged, then "aF".
    bool servir(const QByteArray &cabecalhoDoArquivo, const QByteArray &conteudo, int fatia = 4000)
    {
        if (!cabecalho(cabecalhoDoArquivo))
            return false;
        for (qsizetype i = 0; i < conteudo.size(); i += fatia) {
            if (!fragmento(quadroZ(conteudo.mid(i, fatia)),
                           std::min<qsizetype>(i + fatia, conteudo.size())))
                return false;
        }
        par.enviar("aF \n");
        return true;
    }

    static QByteArray quadroX(const QByteArray &carga) { return "aX" + carga + "\n\n\n"; }
    static QByteArray quadroZ(const QByteArray &carga)
    {
        return "aZ" + carga + "\n\n\n\x1a\x1a\x1a";
    }

    /// Every file under the test's folder, relative to it.
    QStringList arquivos() const
    {
        QStringList r;
        QDirIterator it(t.dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << QDir(t.dir.path()).relativeFilePath(it.next());
        r.sort();
        return r;
    }
};

/// A small picture as PNG bytes.
inline QByteArray pngDeTeste(int largura = 4, int altura = 3)
{
    QImage imagem(largura, altura, QImage::Format_RGB32);
    imagem.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return bytes;
}

} // namespace marapa::teste
