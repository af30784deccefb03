#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "controles/TFormAssistNovo.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QTabWidget;
class QTimer;
class TArquivoDados;
class TColecaoTolv;
class TEditData;
class TExecucaoImportacao;
class TSessaoImportacao;
class TTolvEdit;
class TTolvItem;

// The import wizard, "Importação de arquivos": the file (page 1, with the layout its first line
// names), the declarant's data as the declaration will be made (page 4, after the header's
// pre-analysis), the analysis and the import with their progress (page 6, where the question on
// a beneficiary line the declaration already holds shows in place of the page), and the summary
// with the offer of the report (page 7). The work is the run's (TExecucaoImportacao); the wizard
// shows it and asks.
//
// Cancelar, Esc or closing the window while a pass or the question runs stops the pass first; the
// wizard closes once the pass has returned, unless the import pass stopped into a declaration that
// existed: it then ends on the summary, which tells what this run stored and that the rest stays,
// with the report offered. Nothing of the run is freed under a pass.
class TFoAssistImportacao2010 : public TFormAssistNovo {
  Q_OBJECT
 public:
  static constexpr int kAjuda = 11030;

  // The session and the index are not owned; they outlive the wizard.
  TFoAssistImportacao2010(TSessaoImportacao& sessao, TColecaoTolv& indice, QWidget* dono = nullptr);
  ~TFoAssistImportacao2010() override;

  void MostraPagina(int pagina) override;
  bool PodeAvancar(int indice) override;
  bool ProcessaPasso(int passo) override;
  void ExecutaEstado() override;
  void BtnAvancarClick() override;
  void CancelBtnClick() override;

  // The work of the states' pages.
  void EntraPreAnalise();
  void EntraAnaliseImportacao();
  // The file path taken from EdArquivo as page 1 is left; the run's choice for all cleared.
  void SaiPagina1();
  bool PainelConflitoVisivel() const;
  void EscondePainelConflito();

  // Handlers.
  void EdArquivoChange();
  // The typed name checked, as when typing stops: false when it cannot be imported (said).
  bool ConfereArquivoDigitado();
  void btLocalizarClick();
  void CbAnoCalendarioChange();
  void CheckOpcoes();
  void RBDecideAcaoClick();
  // The question on a beneficiary line already stored (the run's conflict callback).
  void DecideConflitoBeneficiario(TTolvItem& armazenada, TTolvItem& importada, uint8_t& escolhaTodos,
                                  TTolvItem& soma);

  void CarregaDeclaracaoDoAno(const QString& ano, bool especial);
  void MostraDadosDeclaracao();
  void PreparaAnoCalendario(bool editavel);
  void MostraTotaisImportacao();
  static QString SimNao(bool sim);

  // Read by the entry once the wizard closed.
  bool MostraRelatorio() const;
  uint8_t VersaoLeiaute() const { return m_versao; }
  const QString& ArquivoImportado() const { return m_arquivo; }
  // The folder of the file last chosen through the open dialog; empty when none was.
  const QString& DiretorioEscolhido() const { return m_diretorioEscolhido; }
  QString TextoAnaliseInicial() const;
  bool Trabalhando() const { return m_trabalhando; }

 protected:
  void showEvent(QShowEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  struct LinhaIndicador {
    QWidget* painel = nullptr;
    QWidget* visao = nullptr;
    QLabel* simNao = nullptr;
    QCheckBox* caixa = nullptr;
  };
  enum Indicador { kNotoriais, kPse, kFc, kDepositario, kRemessa, kSocioOstensivo, kCopa, kEspecial, kIndicadores };

  void criaPagina1();
  void criaPagina4();
  void criaPagina6();
  void criaPagina7();
  void criaPainelConflito();
  // Reads the first line of a file and shows what layout it names; false when it names none.
  bool DetectaLeiaute();
  void MostraAviso(const QString& texto, bool erro);
  void MostraErroPagina7();
  // The report the entry opens once the wizard closed has something to show.
  bool RelatorioAbre() const;
  // Tells, once, why the findings log could not be written (the file and the system's reason).
  void DizFalhaLog();
  // The progress and the events of the passes, at most every 50 ms.
  void ProcessaEventos();
  void MostraProgresso();
  // Stops what runs and closes once it returned; closes at once when nothing runs.
  void Encerra();

  TSessaoImportacao& m_sessao;
  TArquivoDados& m_dados;
  TExecucaoImportacao& m_execucao;
  TColecaoTolv& m_indice;
  QString m_arquivo;
  QString m_primeiraLinha;
  uint8_t m_versao = 0;
  bool m_primeiraLinhaVazia = false;
  bool m_trabalhando = false;
  bool m_fechaAoTerminar = false;
  bool m_suprimeEventos = false;
  bool m_posicionado = false;
  bool m_aguardandoDecisao = false;
  // The user's stop came while the analysis ran.
  bool m_paradoNaAnalise = false;
  bool m_falhaLogDita = false;
  QString m_diretorioEscolhido;
  // The file-type choice of the open dialog, once it was used (-1 before).
  int m_mascara = -1;
  int64_t m_posicao = 0;
  int64_t m_maximo = 0;
  QProgressBar* m_barraAtual = nullptr;

  QLineEdit* m_edArquivo = nullptr;
  QTimer* m_relogioDigitacao = nullptr;
  QWidget* m_bgAnaliseInicial = nullptr;
  QLabel* m_lbAnaliseInicial = nullptr;
  QLabel* m_lAlteracaoDados = nullptr;
  QLabel* m_lbNome = nullptr;
  QLineEdit* m_deNome = nullptr;
  QComboBox* m_cbAnoCalendario = nullptr;
  QComboBox* m_cbTipoDeclar = nullptr;
  std::array<LinhaIndicador, kIndicadores> m_linhas{};
  QComboBox* m_cbTipoEvento = nullptr;
  TEditData* m_edDataEvento = nullptr;
  QWidget* m_pnlEvento = nullptr;
  QProgressBar* m_barraAnalise = nullptr;
  QProgressBar* m_barraImportacao = nullptr;
  QLabel* m_rotuloLinhaAtual = nullptr;
  std::vector<QLabel*> m_totais;
  QLabel* m_lblMnsErro = nullptr;
  // What the run did beside its counts: the findings log it had to make anew, what failed and
  // what a run that did not end whole left in the declaration.
  QLabel* m_lbGravacao = nullptr;
  QCheckBox* m_checkMostrRel = nullptr;
  QLabel* m_labelTempo = nullptr;
  QWidget* m_painelConflito = nullptr;
  QLabel* m_lbBenefJaConsta = nullptr;
  QRadioButton* m_rbManter = nullptr;
  QRadioButton* m_rbSubstitui = nullptr;
  QRadioButton* m_rbComplementa = nullptr;
  QCheckBox* m_cbTodosReg = nullptr;
  QTabWidget* m_abas = nullptr;
  // The conflict grid's cells: [tab][row][column].
  std::vector<std::array<std::vector<TTolvEdit*>, 3>> m_celulas;
};

// The entry: false at once while a wizard is open, and when the index cannot be read (its message
// shown); otherwise shows the wizard modally over a new session (the one before it freed) and
// answers whether the run neither failed nor stopped. `texto` is handed back unchanged;
// `mostraRelatorio` says whether the report was asked for and `quantidade` is the rejected records
// plus the warnings.
bool ExecutaAssistenteImportacao(QString& texto, TColecaoTolv& indice, bool& mostraRelatorio, int& quantidade,
                                 QWidget* dono = nullptr);
// The session of the last run (nullptr before the first and once freed), for its report.
TSessaoImportacao* SessaoImportacao();
void LiberaSessaoImportacao();
