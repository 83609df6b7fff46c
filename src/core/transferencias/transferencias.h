#pragma once

#include "core/cliente.h"
#include "core/fonteimagens.h"
#include "core/transferencias/alvos.h"
#include "core/transferencias/confiancaprogramas.h"
#include "core/transferencias/destinos.h"
#include "core/transferencias/envio.h"
#include "core/transferencias/listafaltando.h"
#include "core/transferencias/progresso.h"
#include "core/transferencias/recebimento.h"
#include "platform/temporizador.h"

#include <QLoggingCategory>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <functional>
#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcTransferencias)

namespace marapa::transferencias {

/// Files over the server connection: downloads of photos, banners, images, sounds, extra
/// applications and the updater; uploads of the player's photo and team flag; the banner
/// commands; the picture lookups the windows use.
///
/// One transfer runs at a time. Its target is Jogador::AlvoTransferencia: the object that
/// asked, whose Tag (see tagDe()) names the file. Whoever wants a file while a target is set
/// waits: the timers retry on their next tick, the lookups return an empty picture and are
/// asked again later. A target destroyed while its file is in transit is replaced by
/// tmr_Mudanca(), with the same Tag.
///
/// Where a download goes follows from its header's kind (destinoDe()); it is written in
/// Transf and moved into place only when complete. Names that are not one plain path
/// component are acknowledged but stored nowhere and count as missing.
class Transferencias : public QObject, public core::FonteImagens
{
    Q_OBJECT

public:
    static constexpr int kIntervaloFoto = 1250;
    static constexpr int kIntervaloBandeira = 200;
    static constexpr int kIntervaloExtra = 1250;
    static constexpr int kIntervaloMudanca = 200;

    /// Registers the transfer commands with the client's dispatcher and takes the chunks of
    /// its connection.
    explicit Transferencias(core::Cliente &cliente, QObject *parent = nullptr);
    ~Transferencias() override;

    // Lookups ------------------------------------------------------------------------------
    QPixmap PedirFoto(const QString &apelido, bool pedir, QObject *alvo) override;
    QPixmap PedirImagem(const QString &nome, bool pedir, QObject *alvo) override;
    bool faltando(const QString &nomeArquivo) const override;

    /// A room window's banner timer asks for a banner ("aI 2 :" + name) for its browser.
    /// False, sending nothing, while another transfer runs.
    bool pedirBanner(const QString &nome, QObject *navegador);
    /// A sound file ("aI 4 " + name) for a quiz sound check or a board room's timer.
    bool pedirSom(const QString &nome, QObject *alvo);

    // Uploads and extras -------------------------------------------------------------------
    /// The player chose a photo: uploaded when the client is idle; it replaces the old one
    /// only once complete.
    void enviarFoto(const QString &caminho);
    /// A team flag upload, when the client is idle.
    void enviarBandeira(const QString &caminho);
    /// An extra application, downloaded when the client is idle.
    void receberExtra(const QString &nome);
    /// Runs the updater for a new client version, fetching it first when it is missing.
    void pedirAtualizador(const QString &versao);

    // The "E" command ---------------------------------------------------------------------
    /// "E arq": the transfer failed; the text is shown to the player.
    void ErroArq(const QString &texto);
    /// "E iarq": the server does not have the file that was asked for.
    void ErroIarq();

    /// True while a transfer target is set.
    bool ocupado() const;
    const Progresso &progresso() const { return m_progresso; }

    plataforma::Temporizador &env_foto() { return m_envFoto; }
    plataforma::Temporizador &env_bandeira() { return m_envBandeira; }
    plataforma::Temporizador &rec_extra() { return m_recExtra; }
    /// The stand-in target (200 ms). The main window may use its ticks for its second layout
    /// pass.
    plataforma::Temporizador &tmr_Mudanca() { return m_tmrMudanca; }
    ConfiancaProgramas &confianca() { return m_confianca; }

    /// The room registry, for the banner command "b".
    void setSalas(LocalizarSala localizar) { m_salas = std::move(localizar); }
    /// Gives the input box of the active room window the focus (after a banner is shown).
    void setFocarEntrada(std::function<void()> focar) { m_focarEntrada = std::move(focar); }

Q_SIGNALS:
    /// A player's photo was stored: profile windows and the friends panel show it.
    void fotoChegou(const QString &apelido, const QString &caminho);
    /// A download was put in its final place.
    void arquivoRecebido(marapa::transferencias::Tipo tipo, const QString &nome,
                         const QString &caminho);
    void progressoMudou(const marapa::transferencias::Progresso &progresso);

private:
    // Targets (transferencias.cpp)
    bool tentarPedir(QObject *alvo, const QString &tag, const QString &linha);
    void liberarAlvoSemTag();
    void definirAlvo(QObject *alvo, const QString &tag);
    void limparAlvo();
    void aoDestruirAlvo(QObject *objeto);
    QObject *alvoOuMudanca(QObject *alvo, bool serve) { return serve ? alvo : &m_tmrMudanca; }
    bool podeEnviar() const;
    void aoAbrirConexao();
    void aoFecharConexao();

    // Progress bar
    void mostrarBarra();
    void esconderBarra();
    void publicar();

    // Downloads (recebimentos.cpp)
    void aoCabecalho(Tipo tipo, const core::Comando &comando);
    void aoFragmento(char prefixo, QByteArrayView dados);
    void aoFragmentoInvalido();
    void aoConcluirDownload();
    void colocar(Recebimento &recebimento, QPointer<QObject> alvo);
    void confirmar(qint64 bytes);

    // Uploads and extras (envios.cpp)
    void aoTiqueEnvio(plataforma::Temporizador &timer, const QString &codigo);
    void aoTiqueExtra();
    void aoPedirProximo();
    void terminarEnvio(bool completo);
    void iniciarAtualizador();

    // Banners (banners.cpp)
    void aoBanner(const core::Comando &comando);
    void aoApagarBanner(const core::Comando &comando);

    core::Cliente &m_cliente;
    ListaFaltando m_faltando;
    ConfiancaProgramas m_confianca;
    plataforma::Temporizador m_envFoto{kIntervaloFoto};
    plataforma::Temporizador m_envBandeira{kIntervaloBandeira};
    plataforma::Temporizador m_recExtra{kIntervaloExtra};
    plataforma::Temporizador m_tmrMudanca{kIntervaloMudanca};

    std::unique_ptr<Recebimento> m_recebimento;
    std::unique_ptr<Envio> m_envio;
    Progresso m_progresso;
    /// The version an update was asked for while the updater is being fetched.
    QString m_versaoAtualizacao;

    QObject *m_vigiado = nullptr;
    QString m_tagVigiada;
    QMetaObject::Connection m_vigia;

    LocalizarSala m_salas;
    std::function<void()> m_focarEntrada;
};

} // namespace marapa::transferencias
