/*
 * A dialog showing, for two players, the points each would reach after a win, a draw or a loss.
 * Every text change in the four input boxes runs recalcular. It reads all four values and stops if
 * either game count is unusable. Otherwise it asks regras::NovaPontuacao for six results, one per
 * player and outcome, and writes each non-empty one into its read-only box. An event filter on the
 * two game boxes shows the warning label while one of them has focus.
 */
#include "boardgames/xcalculadora.h"

#include "boardgames/regras/pontuacao.h"
#include "core/protocolo/numeros.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace marapa::boardgames {

namespace {

/// A number typed in a box: a decimal when the whole text is one, else its leading digits.
double lerNumero(const QLineEdit *caixa)
{
    // A trimmed text such as " 1500.5 " parses whole; if that fails, protocolo::Val gets the
    // untrimmed text.
    bool ok = false;
    const double valor = caixa->text().trimmed().toDouble(&ok);
    return ok ? valor : double(protocolo::Val(caixa->text()));
}

/// A count of games: rounded, negative read as none; nothing when it is out of range.
std::optional<int> lerJogos(const QLineEdit *caixa)
{
    // std::round takes halves away from zero, so "2.5" counts as 3 games; infinities, NaN and
    // values beyond a million give no count, and a negative such as "-4" becomes 0 through qMax.
    const double valor = std::round(lerNumero(caixa));
    if (!std::isfinite(valor) || std::fabs(valor) > 1e6)
        return std::nullopt;
    return qMax(0, int(valor));
}

} // namespace

XCalculadora::XCalculadora(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("x_Calculadora"));
    setWindowTitle(QStringLiteral("Cálculo de pontuação no xadrez/damas"));

    // Row labels and object-name patterns share the index r: 0 win, 1 draw, 2 loss, the same order
    // as the outcome codes in recalcular.
    const QString rotulos[3] = {QStringLiteral("Vencendo:"), QStringLiteral("Empatando:"),
                                QStringLiteral("Perdendo:")};
    const QString nomes[3] = {QStringLiteral("txt_Vencendo(%1)"),
                              QStringLiteral("txt_Empatando(%1)"),
                              QStringLiteral("txt_Perdendo(%1)")};
    auto *colunas = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto *jogador = new QGroupBox(QStringLiteral("Jogador %1").arg(i + 1), this);
        auto *entrada = new QFormLayout(jogador);
        m_pontos[i] = new QLineEdit(jogador);
        m_pontos[i]->setObjectName(QStringLiteral("txt_Pontos(%1)").arg(i));
        m_jogos[i] = new QLineEdit(jogador);
        m_jogos[i]->setObjectName(QStringLiteral("txt_Jogos(%1)").arg(i));
        m_jogos[i]->setToolTip(QStringLiteral("Quantas vezes este jogador já jogou"));
        // The filter makes the warning follow focus on the game boxes; the points boxes are not
        // filtered.
        m_jogos[i]->installEventFilter(this);
        entrada->addRow(QStringLiteral("Pontos atuais:"), m_pontos[i]);
        entrada->addRow(QStringLiteral("Jogos:"), m_jogos[i]);
        connect(m_pontos[i], &QLineEdit::textChanged, this, &XCalculadora::recalcular);
        connect(m_jogos[i], &QLineEdit::textChanged, this, &XCalculadora::recalcular);

        auto *final = new QGroupBox(QStringLiteral("Pontuação final"), jogador);
        auto *saida = new QFormLayout(final);
        for (int r = 0; r < 3; ++r) {
            m_resultado[i][r] = new QLineEdit(final);
            m_resultado[i][r]->setObjectName(nomes[r].arg(i));
            m_resultado[i][r]->setReadOnly(true);
            saida->addRow(rotulos[r], m_resultado[i][r]);
        }
        entrada->addRow(final);
        colunas->addWidget(jogador);
    }
    m_atencao = new QLabel(
        QStringLiteral("ATENÇÃO: \"Jogos\" é a quantidade de partidas valendo ponto que o "
                       "jogador já jogou."),
        this);
    m_atencao->setObjectName(QStringLiteral("lbl_Atenção"));
    m_atencao->setWordWrap(true);
    m_atencao->hide();
    auto *botoes = new QDialogButtonBox(this);
    QPushButton *fechar =
        botoes->addButton(QStringLiteral("&Fechar"), QDialogButtonBox::RejectRole);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    auto *coluna = new QVBoxLayout(this);
    coluna->addLayout(colunas);
    coluna->addWidget(m_atencao);
    coluna->addWidget(botoes);
}

void XCalculadora::preparar(const QString &pontos, const QString &jogos)
{
    // Each setText fires textChanged and so runs recalcular; the placeholder later put in player
    // 2's points goes through lerNumero like any other text.
    m_pontos[0]->setText(pontos);
    m_jogos[0]->setText(jogos);
    m_pontos[1]->setText(QStringLiteral("<altere aqui>"));
    m_pontos[1]->setFocus();
    m_pontos[1]->selectAll();
}

void XCalculadora::recalcular()
{
    const double p[2] = {lerNumero(m_pontos[0]), lerNumero(m_pontos[1])};
    const std::optional<int> j[2] = {lerJogos(m_jogos[0]), lerJogos(m_jogos[1])};
    // If either count is unusable no box is written, so all six keep their previous results.
    if (!j[0] || !j[1])
        return;
    // Outcome codes from player i's side against player 1 - i, in the row order win, draw, loss;
    // the opponent's points and games are passed second.
    static const int resultados[3] = {1, 0, -1};
    for (int i = 0; i < 2; ++i) {
        for (int r = 0; r < 3; ++r) {
            const QString valor =
                regras::NovaPontuacao(p[i], p[1 - i], *j[i], *j[1 - i], resultados[r]);
            if (!valor.isEmpty())
                m_resultado[i][r]->setText(valor);
        }
    }
}

bool XCalculadora::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn)
        m_atencao->show();
    else if (evento->type() == QEvent::FocusOut)
        m_atencao->hide();
    // The event is passed on and not consumed, so the game boxes still receive their focus
    // changes.
    return QDialog::eventFilter(objeto, evento);
}

} // namespace marapa::boardgames
