#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace marapa::plataforma {
class Configuracoes;
}

namespace marapa::ranking {

/// The dialog `VerFicha`: asks for a nickname, offering the recent ones (settings section
/// "Pvt", keys UltMsg0 … UltMsg9, newest first). Its Tag says what for: "f" a profile, "c" a
/// direct chat, "l" a lookup of users.
class VerFicha : public QDialog
{
    Q_OBJECT

public:
    VerFicha(plataforma::Configuracoes &config, const QString &tag, const QString &titulo,
             const QString &pergunta, QWidget *parent = nullptr);

    QString Tag;
    /// The nickname chosen, blanks as character 160.
    QString escolhido() const;

    QComboBox *Jogador() const { return m_jogador; }
    QLabel *txt() const { return m_txt; }
    QPushButton *cmd_OK() const { return m_ok; }

    static constexpr int kRecentes = 10;

private:
    void aceitar();

    plataforma::Configuracoes &m_config;
    QLabel *m_txt = nullptr;
    QComboBox *m_jogador = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace marapa::ranking
