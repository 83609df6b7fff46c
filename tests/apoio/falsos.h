#pragma once

#include "platform/dialogos.h"
#include "platform/lancador.h"
#include "platform/relogio.h"
#include "platform/segredos.h"
#include "platform/som.h"

#include <QEventLoop>
#include <QHash>
#include <QList>
#include <QPair>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <functional>

namespace marapa::teste {

/// A message box that records what it was asked and answers from a queue. With the queue
/// empty it answers as if the last button (Cancel, No or OK) was pressed.
class DialogosFalsos : public plataforma::Dialogos
{
public:
    struct Pedido
    {
        QString texto;
        int flags;
        QString titulo;
    };

    int Mensagem(const QString &texto, int flags, const QString &titulo) override;
    bool Entrada(const QString &pergunta, const QString &titulo, QString &resposta) override;
    void fecharMensagem(const QString &texto) override;

    QList<Pedido> pedidos;
    QQueue<int> respostas;
    QQueue<QString> entradas;
    /// Runs inside each message box (to act while it is "open").
    std::function<void(const Pedido &)> aoMostrar;
    /// Boxes with these texts stay "open" (events keep running) for the given milliseconds,
    /// unless the program closes them first.
    QHash<QString, int> manterAberta;
    /// The texts of the boxes the program closed.
    QStringList fechadasPeloPrograma;

    QStringList textos() const;

private:
    QList<QPair<QString, QEventLoop *>> m_abertas;
};

class RelogioFalso : public plataforma::Relogio
{
public:
    qint64 milissegundos() const override { return ms; }
    double segundosDesdeMeiaNoite() const override { return ms / 1000.0; }
    qint64 ms = 1000;
};

/// The system's clock until a test sets `ms`; from then on the time the test gives. `avanco`
/// moves the running system clock ahead (a minute passes at once, and time goes on).
class RelogioAjustavel : public plataforma::Relogio
{
public:
    qint64 milissegundos() const override
    {
        return ms >= 0 ? ms : m_sistema.milissegundos() + avanco;
    }
    double segundosDesdeMeiaNoite() const override { return m_sistema.segundosDesdeMeiaNoite(); }
    qint64 ms = -1;
    qint64 avanco = 0;

private:
    plataforma::RelogioSistema m_sistema;
};

class LancadorFalso : public plataforma::Lancador
{
public:
    struct Inicio
    {
        QString programa;
        QStringList argumentos;
    };
    bool iniciar(const QString &programa, const QStringList &argumentos,
                 const QString &pastaDeTrabalho = {}) override
    {
        inicios.append({programa, argumentos});
        return true;
    }
    bool abrirEndereco(const QUrl &endereco) override
    {
        enderecos.append(endereco);
        return plataforma::enderecoPermitido(endereco);
    }
    QList<Inicio> inicios;
    QList<QUrl> enderecos;
};

class SomFalso : public plataforma::Som
{
public:
    void tocar(const QString &arquivo, bool esperar = false) override { tocados << arquivo; }
    void bipe() override { ++bipes; }
    QStringList tocados;
    int bipes = 0;
};

/// An in-memory secret store. Answers come later on the event loop, like the real one's, or
/// wait for liberar() while reter is set; with indisponivel set every operation fails.
class SegredosFalsos : public plataforma::Segredos
{
public:
    void ler(const QString &apelido, QObject *contexto, AoLer resposta) override;
    void gravar(const QString &apelido, const QString &senha, QObject *contexto,
                AoConcluir resposta) override;
    void apagar(const QString &apelido, QObject *contexto, AoConcluir resposta) override;

    /// Delivers the held answers, in order; returns how many were delivered.
    int liberar();

    /// The stored passwords by nickname.
    QHash<QString, QString> senhas;
    /// Operations asked for, as "ler ana", "gravar ana", "apagar ana" (never the password).
    QStringList operacoes;
    bool indisponivel = false;
    bool reter = false;

private:
    void responder(QObject *contexto, std::function<void()> resposta);
    QList<std::function<void()>> m_retidas;
};

} // namespace marapa::teste
