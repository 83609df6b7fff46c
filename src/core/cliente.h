#pragma once

#include "core/conexao.h"
#include "core/despachante.h"
#include "core/jogador.h"
#include "core/pastas.h"
#include "platform/configuracoes.h"
#include "platform/dialogos.h"
#include "platform/lancador.h"
#include "platform/relogio.h"
#include "platform/som.h"

#include <QObject>
#include <QStringList>

namespace marapa::core {

/// The services the client uses from the desktop; the real ones or the tests' fakes.
struct Servicos
{
    plataforma::Configuracoes &config;
    plataforma::Dialogos &dialogos;
    const plataforma::Relogio &relogio;
    plataforma::Lancador &lancador;
    plataforma::Som &som;
};

/// Everything that lives for the whole run: the services, the folders, the player record,
/// the connection and the dispatcher. Windows receive it and read what they need.
class Cliente : public QObject
{
    Q_OBJECT

public:
    Cliente(const Servicos &servicos, const Pastas &pastas, QObject *parent = nullptr);

    plataforma::Configuracoes &config() { return m_servicos.config; }
    plataforma::Dialogos &dialogos() { return m_servicos.dialogos; }
    const plataforma::Relogio &relogio() const { return m_servicos.relogio; }
    plataforma::Lancador &lancador() { return m_servicos.lancador; }
    plataforma::Som &som() { return m_servicos.som; }
    const Pastas &pastas() const { return m_pastas; }

    Jogador jogador;
    Conexao conexao;
    Despachante despachante;

    /// Chat lines a message list keeps.
    int MSGS_MAX = 200;
    /// The rooms tell a screen reader of new chat lines, moves and clocks (the view option
    /// "Anúncios para leitor de tela").
    bool AnunciosLeitor = true;
    /// Files the server reported missing.
    QStringList arquivosFaltando;
    /// When the connection status window sent its lag probe (seconds since midnight); 0 when
    /// no probe is outstanding.
    double sondaAtraso = 0;
    /// Extra applications the server offers, in the order received (see oferecerAplicativo).
    QStringList aplicativosOferecidos;
    static constexpr int kMaximoAplicativosOferecidos = 64;
    /// Adds an offered application unless it is already offered (in any case) or the list is
    /// full; false when it was not added.
    bool oferecerAplicativo(const QString &nome);

    void EnviarLinha(const QString &texto) { conexao.EnviarLinha(texto); }
    void ProcessarComandos() { despachante.ProcessarComandos(); }

private:
    Servicos m_servicos;
    Pastas m_pastas;
};

} // namespace marapa::core
