/*
 * Stands in for core::FonteImagens in the widget tests. Every photo or image request is appended
 * to pedidos and answered from fotos or imagens, and faltando reports the names held in ausentes.
 * A test can fill the tables before or after a request, and pedidosDe counts the recorded requests
 * for one name, of either kind.
 */
#pragma once

#include "core/fonteimagens.h"

#include <QHash>
#include <QList>
#include <QSet>

namespace marapa::teste {

/// A picture source that records the lookups and answers from its tables.
class FonteImagensFalsa : public core::FonteImagens
{
public:
    struct Pedido
    {
        QString nome;
        bool pedir = false;
        QObject *alvo = nullptr;
        // True when the request came through PedirFoto, false for PedirImagem.
        bool foto = false;
    };

    QPixmap PedirFoto(const QString &apelido, bool pedir, QObject *alvo) override
    {
        pedidos.append({apelido, pedir, alvo, true});
        // QHash::value gives a null pixmap for an unknown name, so a lookup made before the test
        // inserts the picture returns nothing.
        return fotos.value(apelido);
    }
    QPixmap PedirImagem(const QString &nome, bool pedir, QObject *alvo) override
    {
        pedidos.append({nome, pedir, alvo, false});
        return imagens.value(nome);
    }
    bool faltando(const QString &nomeArquivo) const override
    {
        return ausentes.contains(nomeArquivo);
    }

    int pedidosDe(const QString &nome) const
    {
        int n = 0;
        for (const Pedido &p : pedidos)
            n += p.nome == nome ? 1 : 0;
        return n;
    }

    QHash<QString, QPixmap> imagens;
    QHash<QString, QPixmap> fotos;
    QSet<QString> ausentes;
    QList<Pedido> pedidos;
};

inline QPixmap pixmapDeCor(const QColor &cor, int lado = 4)
{
    QPixmap pix(lado, lado);
    pix.fill(cor);
    return pix;
}

} // namespace marapa::teste
