#pragma once

#include "ranking/textosranking.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QFormLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace marapa::core {
class Cliente;
class FonteImagens;
} // namespace marapa::core
namespace marapa::janelas {
class Imagem;
}
namespace marapa::protocolo {
class Argumentos;
}

namespace marapa::ranking {

class RotuloClicavel;

/// The window `ficha`: one player's profile, filled by "fi" (which shows it) and "fia" … "fif".
class Ficha : public QDialog
{
    Q_OBJECT

public:
    /// `salas` is the room list, for the scores per room and the rooms the player is in.
    Ficha(core::Cliente &cliente, core::FonteImagens *fotos, const QList<SalaListada> &salas,
          QWidget *parent = nullptr);

    /// Shows the nickname (caption, field, photo); the request is the caller's.
    void preparar(const QString &apelido);
    QString apelido() const;

    void fi(const protocolo::Argumentos &a);
    void fia(const protocolo::Argumentos &a);
    void fib(const protocolo::Argumentos &a);
    void fic(const protocolo::Argumentos &a);
    void fid(const QString &nomeSala);
    void fie(const protocolo::Argumentos &a);
    void fif(const protocolo::Argumentos &a);

    /// Chooses entry `indice` of cmb_Canais as the player would, asking for its scores.
    void escolherSala(int indice);
    /// Chooses the entry of a room by its id; false when the list has no such room.
    bool escolherSalaPorId(int sala);

    QComboBox *cmb_Canais() const { return m_canais; }
    QTabWidget *SST_Fichas() const { return m_abas; }
    QLineEdit *Nome() const { return m_nome; }
    QLineEdit *campo(const QString &nome) const;
    RotuloClicavel *email() const { return m_email; }
    RotuloClicavel *homepage() const { return m_homepage; }
    RotuloClicavel *QEqp() const { return m_qeqp; }
    RotuloClicavel *QEQP_URL() const { return m_qeqpUrl; }
    QLabel *l_cpontos() const { return m_lCpontos; }
    QLabel *lbl_titulo() const { return m_lblTitulo; }
    QFrame *frm_titulos() const { return m_frmTitulos; }
    QPlainTextEdit *canais() const { return m_salasDoJogador; }
    janelas::Imagem *Foto() const { return m_foto; }

Q_SIGNALS:
    /// The team link was clicked.
    void equipePedida(const QString &equipe);

private:
    QWidget *criarDados();
    QWidget *criarConexao();
    QWidget *criarEquipe();
    QLineEdit *novoCampo(const QString &nome);
    void abrirPagina(const QString &texto);
    /// Shows or hides a link with its label.
    void mostrarLink(QWidget *link, bool visivel);

    core::Cliente &m_cliente;
    QList<SalaListada> m_salas;
    janelas::Imagem *m_foto = nullptr;
    QLineEdit *m_apelido = nullptr;
    QLineEdit *m_nome = nullptr;
    QTabWidget *m_abas = nullptr;
    RotuloClicavel *m_email = nullptr;
    RotuloClicavel *m_homepage = nullptr;
    QComboBox *m_canais = nullptr;
    QLabel *m_lCpontos = nullptr;
    QFrame *m_frmTitulos = nullptr;
    QLabel *m_lblTitulo = nullptr;
    QPlainTextEdit *m_salasDoJogador = nullptr;
    RotuloClicavel *m_qeqp = nullptr;
    RotuloClicavel *m_qeqpUrl = nullptr;
    QFormLayout *m_formDados = nullptr;
    QFormLayout *m_formEquipe = nullptr;
};

} // namespace marapa::ranking
