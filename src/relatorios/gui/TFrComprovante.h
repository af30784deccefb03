#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "controles/TPaginaDeclaracao.h"

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class TBeneficiarioTolv;
class TColecaoBeneficiario;
class TComprovante;
class TComprovantePF;
class TComprovantePJ;
class TTolvButton;
class TTolvEdit;
class TTolvGridComprPJ;
class TTolvMemo;
class TTolv;

// The income statement of one beneficiary at a time: the boxes of a person's statement with its
// blocks of accumulated income, or a company's monthly table; read-only but for the complementary
// texts, stored on leaving a memo, the page, or the beneficiary. Browses the beneficiaries in kind
// and number order and prints the one shown. Statements are built only once the tree's statement
// node allowed it (their generation may be long).
class TFrComprovante : public TPaginaDeclaracao {
  Q_OBJECT
 public:
  explicit TFrComprovante(QWidget* pai = nullptr);
  ~TFrComprovante() override;

  void Inicializa(const TContextoPagina& contexto) override;
  void Finaliza() override;
  void MostraFicha(int codigo) override;
  void PermiteGeracao(bool permitida) override { m_gerar = permitida; }
  void Entra() override;
  bool PodeSair() override { return GravaComprovante(); }
  void GravaTextos() override { GravaComprovante(); }
  void Posiciona(const QString& dono, const QString& objeto, int secao) override;

  // Goes to a beneficiary by its number (formatted or digits) and shows its statement.
  void PosicionarBeneficiario(const QString& numero);
  void CarregaComprovante();
  // Stores the typed texts; false when a text was refused (its message shown, the memo focused).
  bool GravaComprovante();

  void BbFirstClick();
  void BbPriorClick();
  void BbNextClick();
  void BbLastClick();
  void BbCancelClick();

  // The beneficiary remembered by the last go-to; cleared with the declaration.
  static QString NiPosicionado;

 private:
  void MontaCabecalho(QVBoxLayout* geral);
  void MontaQuadrosPessoa();
  void MontaTabelaEmpresa();
  void MontaAvisos();
  void Recarrega();
  void EscolhePagina();
  void AtualizaNavegacao();
  void MontaQuadrosRra();
  void Move(int direcao);
  void AssociaValores();
  void LimitaMemo(TTolvMemo* memo, int maximo);
  // Leaving either memo (edtInfComplPFExit, edtInfComplPJExit).
  bool SaiInfoComplementar();

  TTolv* m_tolv = nullptr;
  TColecaoBeneficiario* m_colecao = nullptr;
  std::unique_ptr<TBeneficiarioTolv> m_beneficiario;
  std::unique_ptr<TComprovantePF> m_pf;
  std::unique_ptr<TComprovantePJ> m_pj;
  TComprovante* m_atual = nullptr;
  QString m_niPrimeiro, m_niUltimo;
  bool m_gerar = false;
  bool m_entrou = false;
  int m_total = 0;

  QLabel* m_lbNi = nullptr;
  QLabel* m_lbNome = nullptr;
  QLabel* m_lbNatureza = nullptr;
  TTolvEdit* m_edtNiBenef = nullptr;
  TTolvEdit* m_edtNomeBenef = nullptr;
  TTolvEdit* m_edtNatureza = nullptr;
  TTolvButton* m_bbFirst = nullptr;
  TTolvButton* m_bbPrior = nullptr;
  TTolvButton* m_bbNext = nullptr;
  TTolvButton* m_bbLast = nullptr;
  TTolvButton* m_bbCancel = nullptr;
  TTolvButton* m_btnPesqBen = nullptr;
  TTolvButton* m_btnImprimir = nullptr;
  QLabel* m_pnlDesc = nullptr;
  QStackedWidget* m_paginas = nullptr;
  QWidget* m_rendTributaveis = nullptr;
  QWidget* m_naturezaPJ = nullptr;
  QWidget* m_vazio = nullptr;
  QScrollArea* m_rolagem = nullptr;
  QVBoxLayout* m_quadrosRra = nullptr;
  QList<TTolvEdit*> m_edits;
  TTolvMemo* m_edtInfComplPF = nullptr;
  TTolvMemo* m_edtInfComplPJ = nullptr;
  TTolvGridComprPJ* m_grdNatRendPJ = nullptr;
  QLabel* m_rotuloInfoComplementares = nullptr;
  QLabel* m_lblObsIN4 = nullptr;
  QLabel* m_lbVazioComprovante = nullptr;
  QLabel* m_lbVazioBeneficiario = nullptr;
  QLabel* m_lbVazioNaoGerado = nullptr;
};
