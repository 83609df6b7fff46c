#pragma once

#include "platform/dialogos.h"
#include "platform/lancador.h"
#include "platform/relogio.h"
#include "platform/som.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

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

    QList<Pedido> pedidos;
    QQueue<int> respostas;
    QQueue<QString> entradas;
    /// Runs inside each message box (to act while it is "open").
    std::function<void(const Pedido &)> aoMostrar;

    QStringList textos() const;
};

class RelogioFalso : public plataforma::Relogio
{
public:
    qint64 milissegundos() const override { return ms; }
    double segundosDesdeMeiaNoite() const override { return ms / 1000.0; }
    qint64 ms = 1000;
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

} // namespace marapa::teste
