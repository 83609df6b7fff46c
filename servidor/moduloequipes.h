#pragma once

#include "contexto.h"
#include "modulo.h"
#include "transferencias.h"

#include <QString>

namespace marapa::servidor {

class Equipes;
class Pontuacao;

/// Team commands: "$E i [team]" (the team's sheet "qeqp_I", or "E qeqp_s" without a team),
/// "$E name" (create), "e+ nick" (invite: the player becomes a member and is told "e+ team"
/// now or at the next login), "e- nick" (leave, or the captain removes a member), "eC nick"
/// (pass the captaincy), "e* url", "efi team code" (scores), and the team flag. Refusals are
/// the "E qeqp_*" codes. Only the session says who acts.
class ModuloEquipes : public Modulo, public Bandeiras
{
public:
    /// Largest flag accepted, in bytes.
    static constexpr qint64 kTamanhoBandeira = 10 * 1024;

    ModuloEquipes(Contexto &contexto, Equipes &equipes, const Pontuacao &pontuacao);
    void registrar(Despachante &despachante) override;
    void jogadorEntrou(Sessao &sessao) override;

    QString recusa(const Sessao &sessao, qint64 tamanho) const override;
    void gravar(const Sessao &sessao, const QByteArray &dados) override;
    void apagar(const Sessao &sessao) override;
    QByteArray bandeira(const QString &chave) const override;

private:
    void pedirFicha(Sessao &sessao, const QString &nome);
    void criar(Sessao &sessao, const QString &nome);
    void convidar(Sessao &sessao, const QString &apelido);
    void excluir(Sessao &sessao, const QString &apelido);
    void nomearCapitao(Sessao &sessao, const QString &apelido);
    void mudarUrl(Sessao &sessao, const QString &url);
    void pontuacao(Sessao &sessao, const QString &nome, int codigo);
    /// The key of the team the session's player captains; none (and the refusal sent) when
    /// it has no team or is not its captain.
    std::optional<QString> timeDoCapitao(Sessao &sessao) const;
    /// The nickname as its account spells it (the key when it has none).
    QString grafia(const QString &chave) const;

    Contexto &m_ctx;
    Equipes &m_equipes;
    const Pontuacao &m_pontuacao;
};

} // namespace marapa::servidor
