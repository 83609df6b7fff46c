#pragma once

#include "core/transferencias/alvos.h"

#include <QLabel>

namespace marapa::ranking {

/// A picture box that waits for one player's photo (or one team's flag). A download that
/// arrives for a name the box no longer shows is not painted.
class FotoRanking : public QLabel, public transferencias::AlvoImagem
{
    Q_OBJECT

public:
    explicit FotoRanking(const QSize &tamanho, QWidget *parent = nullptr);

    /// The name whose picture the box shows or waits for; empty clears it.
    void setNome(const QString &nome);
    QString nome() const { return m_nome; }
    void setImagem(const QPixmap &imagem);
    bool vazia() const { return m_vazia; }

    void receberImagem(const QPixmap &imagem) override;

private:
    QString m_nome;
    bool m_vazia = true;
};

} // namespace marapa::ranking
