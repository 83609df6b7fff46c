#pragma once

#include "comportamentosala.h"
#include "configuracao.h"

#include <QByteArray>
#include <QList>
#include <memory>

namespace marapa::servidor {

class Sessao;

/// One room: its fixed description, its members in joining order and its behaviour.
class Sala
{
public:
    Sala(int id, const DefinicaoSala &definicao);

    int id() const { return m_id; }
    int tipo() const { return m_definicao.tipo; }
    const QString &nome() const { return m_definicao.nome; }
    const QString &icone() const { return m_definicao.icone; }
    ComportamentoSala &comportamento() { return *m_comportamento; }
    void setComportamento(std::unique_ptr<ComportamentoSala> c) { m_comportamento = std::move(c); }

    const QList<Sessao *> &membros() const { return m_membros; }
    bool contem(const Sessao *sessao) const { return m_membros.contains(sessao); }
    void adicionar(Sessao *sessao) { m_membros.append(sessao); }
    void remover(Sessao *sessao) { m_membros.removeOne(sessao); }

    /// Sends one line to every member, except `exceto` when given.
    void difundir(const QString &linha, const Sessao *exceto = nullptr) const;
    void difundirBytes(const QByteArray &bytes, const Sessao *exceto = nullptr) const;
    /// Chat: skipped for a member who is far behind in reading (Sessao::enviarDispensavel).
    void difundirConversa(const QByteArray &bytes, const Sessao *exceto = nullptr) const;

private:
    int m_id = 0;
    DefinicaoSala m_definicao;
    std::unique_ptr<ComportamentoSala> m_comportamento;
    QList<Sessao *> m_membros;
};

} // namespace marapa::servidor
