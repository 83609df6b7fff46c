#pragma once

#include <QDialog>

class QLineEdit;

namespace marapa::protocolo {
class Argumentos;
}

namespace marapa::ranking {

class RotuloClicavel;

/// The window `ch_info` "Informações": a room's information sheet, filled by each "I".
class ChInfo : public QDialog
{
    Q_OBJECT

public:
    explicit ChInfo(QWidget *parent = nullptr);

    /// Fills the sheet from the arguments of "I" (room id first) and the room's name.
    void preencher(const protocolo::Argumentos &args, const QString &nomeSala);

    QLineEdit *Canal() const { return m_canal; }
    QLineEdit *Tema() const { return m_tema; }
    QLineEdit *duracao() const { return m_duracao; }
    QLineEdit *Valorizacao() const { return m_valorizacao; }
    QLineEdit *pm() const { return m_pm; }
    QLineEdit *pt() const { return m_pt; }
    RotuloClicavel *Campeao() const { return m_campeao; }
    RotuloClicavel *consecutivo() const { return m_consecutivo; }

    /// "Todos jogam" or "Jogam aqueles entre A e B" ("infinito" for an upper limit "0").
    static QString faixa(const QString &menor, const QString &maior);

Q_SIGNALS:
    /// The champion was clicked: his profile.
    void fichaPedida(const QString &apelido);

private:
    QLineEdit *m_canal = nullptr;
    QLineEdit *m_tema = nullptr;
    QLineEdit *m_duracao = nullptr;
    QLineEdit *m_valorizacao = nullptr;
    QLineEdit *m_pm = nullptr;
    QLineEdit *m_pt = nullptr;
    RotuloClicavel *m_campeao = nullptr;
    RotuloClicavel *m_consecutivo = nullptr;
};

} // namespace marapa::ranking
