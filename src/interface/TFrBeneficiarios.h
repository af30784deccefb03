#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "logica/TLogicaAnexos.h"
#include "logica/TLogicaBeneficiarios.h"
#include "controles/TPaginaDeclaracao.h"
#include "interface/TFrIdentificacaoAnexo.h"

class QBoxLayout;
class QVBoxLayout;
class RotuloTituloLinhas;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QStandardItemModel;
class TTolv;
class TTolvButton;
class TTolvEdit;
class TTolvGridCompensacao;
class TTolvGridIsentos;
class TTolvGridMeses;
class TTolvGridRendimentosDeducoes;
class TTolvGridSubJudiceDeducoes;

// The beneficiary-lines page: the beneficiary, the revenue code and the monthly amounts of one
// line at a time, on four sub-pages (taxable, compensation, suspended exigibility, exempt) that
// the tree's nodes choose, with the serious-illness indicator and the annual exempt values. The
// rules live in TLogicaBeneficiarios; the page shows the line and turns the user's moves into
// its calls.
//
// A line is stored when the user leaves its key area, its sub-pages, the annual values or the
// report date, before a move to another line, and whenever the page or the declaration is left;
// a refusal keeps the user on the line with the message and the field at fault focused.
//
// On the fund and process pages the annex identification (TFrIdentificacaoAnexo) above the lines
// shows the annex that owns them; the page holds the annexes' logic (TLogicaAnexos) that both use.
class TFrBeneficiarios : public TPaginaDeclaracao, private TFrIdentificacaoAnexo::Pagina {
  Q_OBJECT
 public:
  using Modo = TLogicaBeneficiarios::Modo;
  using Campo = TLogicaBeneficiarios::Campo;

  explicit TFrBeneficiarios(Modo modo = Modo::Declarante, QWidget* pai = nullptr);
  ~TFrBeneficiarios() override;

  // The page container's calls.
  void Inicializa(const TContextoPagina& contexto) override;
  void Finaliza() override;
  void MostraFicha(int codigo) override;
  void Entra() override;
  bool PodeSair() override;
  void Posiciona(const QString& dono, const QString& objeto, int secao) override;
  void DefineTitulo(const QString& titulo) override;
  // Alt with the list keys presses the line buttons, each only while enabled.
  void TeclaAlt(int tecla, bool tecladoNumerico) override;

  // Binds the page's lines (the declarant's, or those of the annex shown) and opens them on a new
  // blank line.
  void Inicializa(TTolv& declaracao);
  TLogicaBeneficiarios* Logica() const { return m_logica.get(); }
  TLogicaAnexos* LogicaAnexos() const { return m_anexos.get(); }
  bool TemAnexos() const override { return m_anexos != nullptr; }
  int TipoDoAnexo(int fonte) override;
  // The annex identification of the fund and process pages; none on the declarant's.
  TFrIdentificacaoAnexo* Identificacao() const { return m_identificacao; }
  // The fixed code the process page shows for its court.
  QString CodigoMostrado() const;
  Modo GetModo() const { return m_modo; }

  // Redraws the page for the shown line, and the columns and rows that its code decides.
  void RefazTela();
  void RefazTelaDependeCodigo();
  // Shows the stored line of the key (a go-to); false when the shown line may not be left.
  bool PosicionaItem(const QString& chave);

  // The line buttons, also for the main window's keys.
  void BbFirstClick();
  void BbPriorClick();
  void BbNextClick();
  void BbLastClick();
  void BbAddClick();
  void BbDeleteClick();
  void BbDesfazerClick();

  // The shown sub-page: 0 taxable, 1 compensation, 2 suspended exigibility, 3 exempt.
  int SubPagina() const;
  QString Titulo() const;
  QString Contador() const;
  // The first tree node of this page's section (201, 301 or 401).
  int NoBase() const;

  TTolvGridRendimentosDeducoes* GradeTributaveis() const { return m_dgrRendimentos; }
  TTolvGridCompensacao* GradeCompensacao() const { return m_dgcCompensacao; }
  TTolvGridSubJudiceDeducoes* GradeSubJudice() const { return m_dgsSubJudice; }
  TTolvGridIsentos* GradeIsentos() const { return m_dgsIsentos; }

 protected:
  void hideEvent(QHideEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void criaControles();
  // The parts of the page, in the order they are made: the beneficiary's group (its key frame with
  // the number, the name and the code, the navigation bar, the serious-illness panel), the
  // sub-pages of the grids and the annual exempt income; then the events and the focus tracker.
  void criaBeneficiario(QVBoxLayout* principal);
  void criaNomeENumero(QWidget* chave, QBoxLayout* lChave);
  void criaCodigo(QWidget* chave, QBoxLayout* lChave);
  void criaNavegacao(QBoxLayout* lBenef);
  void criaMolestia(QBoxLayout* lBenef);
  void criaSubPaginas(QVBoxLayout* principal);
  void criaIsentosAnuais(QVBoxLayout* principal);
  void ligaEventos();
  void registraFoco();
  // RefazTela's drawing; `limpaMolestia` tells that the line's illness must go.
  void redesenha(bool& limpaMolestia);
  void associa(bool associar);
  void liberaItem();
  void focaCampo(Campo campo);
  void foca(QWidget* alvo);
  void atualizaBotoes();
  void preencheCodigos();
  void mostraCodigo(const QString& codigo);
  void codigoMudou(const QString& texto);
  void codigoEscolhido();
  bool saiCodigo(QWidget* destino);
  bool saiChave(QWidget* destino);
  bool saiPainelNome(QWidget* destino);
  void mostraSubPagina(int indice);
  void mostraIsentosAnuais(bool admiteIsentos);
  void mostraNo(int codigo);
  void atualizaDescricao();
  void descricaoInicial();
  void voltaTributaveis();
  void aoMarcarMolestia(bool marcado);
  void aoSairData();
  void verificaOutros(bool doTexto);
  void salvaNaSaida();
  bool podeTrabalhar() const;
  QWidget* primeiraGrade() const;

  // The annex shown has no key: the focus goes to what its identification lacks (with that
  // message when `avisa`). False when the annex is stored and nothing was done.
  bool levaAIdentificacao(bool avisa);
  // The field that a finding's section names, once its line is shown.
  void vaiAoCampo(int secao);
  // The owner's last line went: the tree hides the income statement's nodes.
  void ocultaComprovante();

  // The annexes' logic told of the lines, and the identification of the page's binding.
  void inicializaAnexos();
  void donoTrocado(bool antes);

  // TFrIdentificacaoAnexo::Pagina.
  TLogicaAnexos* Anexos() const override { return m_anexos.get(); }
  TTolv* Declaracao() const override { return m_declaracao; }
  bool PodeTrabalhar() const override { return podeTrabalhar(); }
  bool Redesenhando() const override { return m_redesenhando; }
  void DefineRedesenhando(bool redesenhando) override { m_redesenhando = redesenhando; }
  void Foca(QWidget* alvo, bool naSaida) override;
  void MostraNo(int no) override { mostraNo(no); }
  bool NasLinhas(QWidget* destino) const override;
  QWidget* CampoNumeroLinha() const override;
  void MostraCodigo(const QString& codigo) override { mostraCodigo(codigo); }
  void MostraCodigoDaLinha() override;
  void LimpaCodigo() override;
  void MostraTributaveis() override { mostraSubPagina(0); }
  void RedesenhaLinha() override { RefazTela(); }
  void AtualizaBotoesLinhas() override { atualizaBotoes(); }
  void BloqueiaNovasLinhas() override;
  void AposExcluirAnexo() override;

  const Modo m_modo;
  TTolv* m_declaracao = nullptr;
  // Before the lines logic, which works on its owner: destroyed after it.
  std::unique_ptr<TLogicaAnexos> m_anexos;
  std::unique_ptr<TLogicaBeneficiarios> m_logica;
  const std::vector<TLogicaBeneficiarios::ItemCodigo>* m_listaMostrada = nullptr;
  bool m_naSaida = false;
  bool m_indoAoCampo = false;
  bool m_redesenhando = false;
  bool m_dataAlterada = false;
  bool m_recusouAgora = false;
  int m_ultimaFicha = 0;

  RotuloTituloLinhas* m_pnlDesc = nullptr;
  QWidget* m_grpBeneficiario = nullptr;
  QWidget* m_pnChave = nullptr;
  QWidget* m_painelNome = nullptr;
  QWidget* m_pnlNiBenef = nullptr;
  TTolvEdit* m_deCpfCnpj = nullptr;
  TTolvEdit* m_deNome = nullptr;
  QLabel* m_lblContador = nullptr;
  QComboBox* m_dblcCodRet = nullptr;
  QStandardItemModel* m_modeloCodigos = nullptr;
  QLineEdit* m_edtDescricao = nullptr;
  QWidget* m_painelNavegacao = nullptr;
  TTolvButton* m_btnPesqBen = nullptr;
  TTolvButton* m_bbFirst = nullptr;
  TTolvButton* m_bbPrior = nullptr;
  TTolvButton* m_bbNext = nullptr;
  TTolvButton* m_bbLast = nullptr;
  TTolvButton* m_bbAdd = nullptr;
  TTolvButton* m_bbDelete = nullptr;
  TTolvButton* m_bbDesfazer = nullptr;
  QWidget* m_pnlMolestia = nullptr;
  QWidget* m_pnlChkMolestia = nullptr;
  QCheckBox* m_chkMolestia = nullptr;
  QWidget* m_pnlDtMolestia = nullptr;
  QDateEdit* m_edtDataMolestia = nullptr;
  QStackedWidget* m_pcTolvItem = nullptr;
  TTolvGridRendimentosDeducoes* m_dgrRendimentos = nullptr;
  TTolvGridCompensacao* m_dgcCompensacao = nullptr;
  TTolvGridSubJudiceDeducoes* m_dgsSubJudice = nullptr;
  TTolvGridIsentos* m_dgsIsentos = nullptr;
  QWidget* m_painelIsentos = nullptr;
  QWidget* m_pnlLucros = nullptr;
  QWidget* m_pnlTitular = nullptr;
  QWidget* m_pnlOutros = nullptr;
  TTolvEdit* m_edtAnualLucros = nullptr;
  TTolvEdit* m_edtAnualTitular = nullptr;
  TTolvEdit* m_edtAnualDescricao = nullptr;
  TTolvEdit* m_edtAnualOutros = nullptr;

  TFrIdentificacaoAnexo* m_identificacao = nullptr;
};
