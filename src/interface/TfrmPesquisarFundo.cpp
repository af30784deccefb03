/*
 * Fund search: two criteria rows, CNPJ and company name, each with its own match mode, and results
 * in two columns. A blank box sends mode -1 instead of the chosen index. The CNPJ shown in each
 * row is rebuilt from the stored base, with its check digits computed here.
 */
#include "interface/TfrmPesquisarFundo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "nucleo/colecoes/TColecaoAnexo.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"
#include "nucleo/valores/Cnpj.h"

TfrmPesquisarFundo::TfrmPesquisarFundo(TTolv& declaracao, Escolhido escolhido, QWidget* pai)
    : TfrmPesquisarAnexo(declaracao, std::move(escolhido), QStringLiteral("frmPesquisarFundo"),
                         QStringLiteral("Pesquisar fundo ou clube de investimento"),
                         {{QStringLiteral("CNPJ"), 20, true}, {QStringLiteral("Nome empresarial"), 103, false}}, pai) {
  QGridLayout* g = Criterios();
  g->addWidget(new QLabel(QStringLiteral("CNPJ"), this), 0, 0);
  m_cbbCNPJ = CaixaHistorico("cbbCNPJ", ConfiguracoesTolv::kPesquisasNI);
  g->addWidget(m_cbbCNPJ, 0, 1);
  m_cbbCbCriteriosCPFCNPJ =
      CaixaOpcoes("cbbCbCriteriosCPFCNPJ", {QStringLiteral("Completo"), QStringLiteral("Parte inicial do CNPJ")}, 0);
  g->addWidget(m_cbbCbCriteriosCPFCNPJ, 0, 2);
  g->addWidget(new QLabel(QStringLiteral("Nome empresarial"), this), 1, 0);
  m_cbbNome = CaixaHistorico("cbbNome", ConfiguracoesTolv::kPesquisasNome);
  g->addWidget(m_cbbNome, 1, 1);
  m_cbbCbCriteriosNome = CaixaOpcoes("cbbCbCriteriosNome",
                                     {QStringLiteral("Exatamente igual ao nome empresarial"),
                                      QStringLiteral("Igual a parte inicial do nome empresarial"),
                                      QStringLiteral("Todas as palavras em qualquer parte do nome empresarial")},
                                     1);
  g->addWidget(m_cbbCbCriteriosNome, 1, 2);
}

// Keeps only digits and at most the first 12, the CNPJ without its two check digits:
// "12.345.678/0001-95" gives "123456780001".
QString TfrmPesquisarFundo::FiltroCnpj(const QString& digitado) {
  QString digitos;
  for (const QChar c : digitado)
    if (c.isDigit()) digitos += c;
  return digitos.left(12);
}

bool TfrmPesquisarFundo::AbrePesquisa(TColecaoAnexo& colecao) {
  const QString cnpj = m_cbbCNPJ->currentText().trimmed();
  const QString nome = m_cbbNome->currentText().trimmed();
  // The name is compared upper-cased.
  return colecao.AbrePesquisaFundos(cnpj.isEmpty() ? -1 : m_cbbCbCriteriosCPFCNPJ->currentIndex(),
                                    nome.isEmpty() ? -1 : m_cbbCbCriteriosNome->currentIndex(), FiltroCnpj(cnpj),
                                    nome.toUpper());
}

int TfrmPesquisarFundo::Le(TColecaoAnexo& colecao, int maximo, std::vector<Linha>& linhas) {
  return colecao.LeFundos(maximo, [&linhas](int chave, const QString& numero, const QString& nome) {
    // The stored number is trimmed before its check digits are computed and appended, then the
    // whole is formatted.
    const QString base = numero.trimmed();
    linhas.push_back({chave, {TCnpj::FormataCnpj(base + TCnpj::CalculaDVCnpj(base)), nome}});
  });
}

// Back to the constructor's defaults.
void TfrmPesquisarFundo::LimpaOpcoes() {
  m_cbbCbCriteriosCPFCNPJ->setCurrentIndex(0);
  m_cbbCbCriteriosNome->setCurrentIndex(1);
}

QWidget* TfrmPesquisarFundo::PrimeiroCampo() const { return m_cbbCNPJ; }
