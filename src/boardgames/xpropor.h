#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace marapa::core {
class Cliente;
}

namespace marapa::boardgames {

/**
 * The proposal dialog `x_propor`: colours, opponent, each side's minutes and seconds per
 * move, the move limit and whether the game is rated. "&Ok" checks the values, sends the
 * proposal ("xC ..." for chess, "dC ... room" for checkers), remembers the light side's
 * values in the settings and closes; bad values keep it open with a warning.
 */
class XPropor : public QDialog
{
    Q_OBJECT

public:
    /// `tag` is empty for chess and "d" + the room id for a checkers room.
    XPropor(core::Cliente &cliente, const QString &tag, QWidget *parent = nullptr);

    /// The nicknames offered as opponents (besides "<qualquer um>").
    void setOponentes(const QStringList &apelidos);

    /// The opponent as it travels: "-" for anyone or a text that is no nickname, blanks as
    /// character 160.
    static QString oponenteNoFio(const QString &texto);

    /// A game offered to the room, as the proposal line carries it.
    struct Proposta
    {
        QString oponente;    ///< as typed: "<qualquer um>" or a nickname
        bool brancas = true; ///< the proposer takes the light pieces
        qint64 minutos[2] = {15, 15};
        qint64 adicional[2] = {0, 0};
        qint64 movimentos = 0; ///< the move limit (chess only)
        bool valendo = true;
    };
    /// "xC ..." with an empty `tag` (chess), "dC ... room" with "d" + the room id (checkers).
    static QString linhaDaProposta(const QString &tag, const Proposta &proposta);

    QRadioButton *opt_Brancas() const { return m_brancas; }
    QRadioButton *opt_Pretas() const { return m_pretas; }
    QComboBox *cmb_Contra() const { return m_contra; }
    QLineEdit *brancas_Tempo() const { return m_tempo[0]; }
    QLineEdit *pretas_tempo() const { return m_tempo[1]; }
    QLineEdit *brancas_adicional() const { return m_adicional[0]; }
    QLineEdit *pretas_adicional() const { return m_adicional[1]; }
    QLineEdit *movimentos() const { return m_movimentos; }
    QCheckBox *chk_Rating() const { return m_rating; }

Q_SIGNALS:
    /// A proposal went to the server: the room checks its "Aceitar desafios" box.
    void propostaEnviada();

private:
    void ok();
    bool valoresValidos() const;
    void gravarOpcoes();

    core::Cliente &m_cliente;
    QString m_tag;
    QRadioButton *m_brancas = nullptr;
    QRadioButton *m_pretas = nullptr;
    QComboBox *m_contra = nullptr;
    QLineEdit *m_tempo[2] = {};
    QLineEdit *m_adicional[2] = {};
    QLineEdit *m_movimentos = nullptr;
    QCheckBox *m_rating = nullptr;
};

} // namespace marapa::boardgames
