/*
 * Searches the holders of one operator by CPF and name through the bound TTitularesOperadora,
 * which is referenced, not copied. Filtra keeps the returned rows in m_achados, so grid row n is
 * m_achados[n] and Chave gives its id. With nothing bound, every search finds nothing.
 */
#include "secoes/gui/TfrmPesquisarPlanoSaudeTitular.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "nucleo/valores/NiContribuinte.h"

TfrmPesquisarPlanoSaudeTitular::TfrmPesquisarPlanoSaudeTitular(QWidget* pai)
    : TPesquisaPlanoSaudeBase(QStringLiteral("Pesquisar titular de plano privado de assistência à saúde"),
                              {QStringLiteral("  CPF"), QStringLiteral(" Nome")}, pai) {
  setObjectName(QStringLiteral("frmPesquisarPlanoSaudeTitular"));
  isfCPF = new QLineEdit(this);
  isfCPF->setObjectName(QStringLiteral("isfCPF"));
  isfCPF->setMaxLength(11);
  // Digits only, up to the 11 of a CPF.
  isfCPF->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), isfCPF));
  isfNome = new QLineEdit(this);
  isfNome->setObjectName(QStringLiteral("isfNome"));
  isfNome->setMaxLength(60);
  QGridLayout& g = Criterios();
  g.addWidget(new QLabel(QStringLiteral("CPF"), this), 0, 0);
  g.addWidget(new QLabel(QStringLiteral("Nome"), this), 0, 1);
  g.addWidget(isfCPF, 1, 0);
  g.addWidget(isfNome, 1, 1);
  isfCPF->setFixedWidth(130);
  // The name column takes the extra width; the CPF field keeps a fixed width.
  g.setColumnStretch(1, 1);
}

bool TfrmPesquisarPlanoSaudeTitular::Prepara(TTitularesOperadora& titulares, int operadora, Posicionador posicionador) {
  // An operator key of 0 is refused before anything is bound or cleared.
  if (operadora == 0) return false;
  // Only a pointer is kept, so the caller's object must outlive every search made in this dialog.
  m_titulares = &titulares;
  DefinePosicionador(std::move(posicionador));
  Limpar();
  return true;
}

void TfrmPesquisarPlanoSaudeTitular::Pesquisa(TTitularesOperadora& titulares, int operadora, Posicionador posicionador) {
  if (Prepara(titulares, operadora, std::move(posicionador))) exec();
}

int TfrmPesquisarPlanoSaudeTitular::Filtra() {
  // The CPF is trimmed and the name is passed as typed. With nothing bound the result is empty,
  // which Executar reports as no records.
  m_achados = m_titulares ? m_titulares->Pesquisa(isfCPF->text().trimmed(), isfNome->text()) : std::vector<TLinhaTitular>{};
  std::vector<QStringList> linhas;
  linhas.reserve(m_achados.size());
  for (const TLinhaTitular& l : m_achados) linhas.push_back({TNiContribuinte::FormataNi(l.cpf), l.nome});
  PreencheGrade(linhas);
  return int(m_achados.size());
}

// The row indexes m_achados, the rows of the last Filtra.
QString TfrmPesquisarPlanoSaudeTitular::Chave(int linha) const { return QString::number(m_achados[size_t(linha)].id); }

void TfrmPesquisarPlanoSaudeTitular::LimpaCriterios() {
  isfCPF->clear();
  isfNome->clear();
}
