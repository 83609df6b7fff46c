#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <memory>

class QComboBox;
class QFrame;

namespace marapa::plataforma {
class Navegador;
}

namespace marapa::ranking {

/// The window `Arq_Ranking` "Ranking - Arquivo": the monthly rankings of past months, as pages
/// of the server's web host shown in an embedded browser.
class ArqRanking : public QDialog
{
    Q_OBJECT

public:
    /// `salas` are the listed rooms (name, id) that are not hidden; `servidor` the host of the
    /// connected server.
    ArqRanking(std::unique_ptr<plataforma::Navegador> ie, const QList<QPair<QString, int>> &salas,
               const QString &servidor, int anoAtual, QWidget *parent = nullptr);
    ~ArqRanking() override;

    QComboBox *cmb_Sala() const { return m_sala; }
    QComboBox *cmb_Mes() const { return m_mes; }
    QComboBox *cmb_Ano() const { return m_ano; }
    QFrame *aguarde() const { return m_aguarde; }
    QWidget *ie() const;

    /// The page of the chosen room, month and year; empty until a room and a month are chosen.
    QUrl endereco() const;

private:
    void aoEscolher();
    void aoCarregar(bool ok);
    bool escolhido() const;

    std::unique_ptr<plataforma::Navegador> m_ie;
    QString m_servidor;
    QComboBox *m_sala = nullptr;
    QComboBox *m_mes = nullptr;
    QComboBox *m_ano = nullptr;
    QFrame *m_aguarde = nullptr;
};

} // namespace marapa::ranking
