#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "logica/Aviso.h"
#include "plataforma/relatorio/Banda.h"

class ArquivoTexto;
class TBeneficiarioTolv;
class TColecaoBeneficiario;
class TColecaoComprovante;
class TComprovante;
class TComprovantePF;
class TComprovantePJ;
class TQuadroRRA;
class TTolv;
namespace relatorio {
class Relatorio;
}  // namespace relatorio

// The annual income statements of the open declaration's beneficiaries, or of one: a person gets
// the individual statement, a company the company statement and, when some of its payments are of
// codes marked IN4, the statement of payments and retentions right after it. Each statement starts
// a page and numbers its own pages. Batches end at the first statement that would start once the
// batch holds 500 pages. A person whose statement holds only zeros is not printed: it is listed in
// DADOS/ErroImp/ImprComp.err ("number;name", one a line), which the report of statements not
// printed reads back after the run.
//
// Works on the declaration's own collections and shared connection; the declaration outlives the
// printing. One run at a time. A refusal of the database while it runs (its start, the walk of a
// batch, in the preview too) reaches the caller as EOperacaoFalhou, saying that the statements could
// not be printed.
class TFoImprComprovante {
 public:
  static constexpr int kLotePaginas = 500;

  explicit TFoImprComprovante(TTolv& tolv);
  ~TFoImprComprovante();
  TFoImprComprovante(const TFoImprComprovante&) = delete;
  TFoImprComprovante& operator=(const TFoImprComprovante&) = delete;

  // The whole run: all beneficiaries (empty number) or one (formatted or digits), shown in the
  // preview or printed with no dialog; then the report of statements not printed, or the notice
  // that no statement was issued. What the user is told (the list that could not be written, the
  // notice) goes to `mostra`, the caller's window, when it arises; unset, nothing is shown. A call
  // while a run goes on does nothing. With `apostrofoViraBranco` (as the report's row of the
  // catalogue decides) the responsible person's name prints its apostrophes as blanks.
  static void ImprimirComprovantes(TTolv& tolv, const QString& beneficiario, bool visualiza, const MostraAviso& mostra,
                                   bool apostrofoViraBranco);
  // The same for a run of one's own (blanks unless set).
  void DefineApostrofoViraBranco(bool viraBranco) { m_apostrofoViraBranco = viraBranco; }

  // Writes one line of the list of statements not printed and sends it to the disk at once, so
  // that a full disk is told while the statements print; a test installs one that fails. Empty
  // restores it; returns the one installed before.
  using GravacaoLista = std::function<bool(ArquivoTexto& lista, const QString& linha)>;
  static GravacaoLista DefineGravacaoLista(GravacaoLista gravacao);

  // The steps of a run, for the entry and for tests: where to tell, while the statements print,
  // that a line of the list could not be written (unset: nowhere, FalhaLista keeps it);
  // positions the first beneficiary and creates the list of statements not printed; false when
  // the number is not a valid CPF or CNPJ (the error has been raised to the caller instead, as
  // TNi::SetNi raises it).
  void DefineAvisos(const MostraAviso& mostra) {
    m_avisos.Define(mostra);
    m_comAvisos = bool(mostra);
  }
  void Inicia(const QString& beneficiario);
  relatorio::Relatorio& Relatorio() { return *m_relatorio; }
  // Closes the list and lets go of the declaration's reading in order; false when a line could not
  // be written to the list.
  bool Termina();
  // What to tell of a list that could not be written and should hold statements (with the
  // system's reason); empty when there is nothing to tell. Valid after Termina.
  QString FalhaLista() const;
  // FalhaLista was told already, when the line could not be written.
  bool FalhaAvisada() const { return m_falhaAvisada; }
  // A link that stood in place of the list's folder and was replaced by a folder of the program's
  // own, a sentence for the user; empty when nothing was.
  const QString& PastaSubstituida() const { return m_pastaSubstituida; }
  int NaoImpressos() const { return m_naoImpressos; }
  bool Impresso() const { return m_impresso; }
  // The date printed in the responsible person's box; today unless set.
  void DefineData(const QDate& data) { m_data = data; }

  static QString ArquivoNaoImpressos();

 private:
  struct Cabecalho;
  // Inicia's reading of the declaration: the first beneficiary and the statements' reading in order.
  void IniciaLeitura(const QString& beneficiario);
  // Fetches the next printable statement; false when there is none.
  bool ProximoComprovante();
  void MontaComprovante();
  bool TemValores();
  void Registra(const TComprovante& comprovante);
  void Monta();
  void MontaCabecalho();
  void MontaQuadros();
  relatorio::Banda& MontaFontePagadora();
  void MontaQuadrosPessoa(relatorio::Banda& fonte);
  void MontaQuadroEmpresa(relatorio::Banda& fonte);
  void MontaBlocosRra();
  void MontaLinhasEmpresa();
  void MontaInformacoes();
  void MontaRodape();
  void AjustaRodape();
  bool EhPessoa() const;
  QString TituloQuadro3() const;
  QString Ni() const;
  QString Nome() const;
  // With `dependentes`, where each operator's dependants are headed and end in the lines
  // (TComprovantePF::AdicionaInfoPlanosSaude).
  QStringList TextoComplementar(std::vector<std::pair<qsizetype, qsizetype>>* dependentes = nullptr);
  void DesligaLeituraOrdenada() noexcept;

  TTolv& m_tolv;
  bool m_apostrofoViraBranco = true;
  std::unique_ptr<relatorio::Relatorio> m_relatorio;
  std::unique_ptr<TBeneficiarioTolv> m_beneficiario;
  std::unique_ptr<TComprovantePF> m_pf;
  std::unique_ptr<TComprovantePJ> m_pj;
  std::unique_ptr<ArquivoTexto> m_arquivo;
  TComprovante* m_atual = nullptr;
  // Items of the heading that follow the statement's kind.
  relatorio::ItemBanda* m_quadroAviso = nullptr;
  relatorio::ItemBanda* m_brenvald = nullptr;
  // The footer's beneficiary, on the second and later pages of a statement.
  relatorio::ItemBanda* m_rodapeBeneficiario = nullptr;
  QDate m_data = QDate::currentDate();

  // The walk: the first beneficiary of the run (its number), the one statement of a single run,
  // the IN4 pass of the current company.
  QString m_primeiro;
  bool m_unico = false;
  // The declaration's statements are being read in number order for this run.
  bool m_emOrdem = false;
  bool m_primeiroDoLote = true;
  bool m_passeIn4 = false;
  bool m_buscado = false;
  bool m_haMais = false;
  bool m_fim = false;
  int m_linhaPJ = 0;
  int m_linhasImpressas = 0;
  int m_blocoRra = 0;
  // The complementary information of the statement printing, read once for its box.
  QString m_informacoes;
  bool m_informacoesImpressas = false;
  // The dependants' column heads in it, kept with their first row and repeated over the rows
  // that go on on another page.
  std::vector<relatorio::ItemBanda::Cabecalho> m_cabecalhos;
  // A walk that repeats what an earlier one went through lists nothing again.
  int m_ordem = 0;
  int m_ordemListada = 0;
  int m_naoImpressos = 0;
  bool m_impresso = false;
  bool m_falhaLista = false;
  bool m_falhaAvisada = false;
  bool m_comAvisos = false;
  QString m_motivoFalha;
  QString m_pastaSubstituida;
  Avisos m_avisos;
  // The page footer: the page the statement on the page started on and its beneficiary; the
  // statement fetched last takes over when its first page begins.
  struct Rodape {
    int inicio = 1;
    QString beneficiario;
  } m_rodape, m_rodapeNovo;
  bool m_rodapePendente = false;
};

// The list of statements not printed, read back from ImprComp.err: "CPF" and "Nome" columns.
// When the file holds fewer of them than the run counted (it could not be written: listaGravada
// false), the heading says the list is incomplete and how many there were.
class TFrRelCompRendNaoImp {
 public:
  // A failure reading the list back goes to `mostra`, when given.
  static void ImprimirNaoImpressos(const QString& niDeclarante, bool visualiza, int quantidade,
                                   bool listaGravada = true, const MostraAviso& mostra = {});
  // The report over the file's lines that hold ";" (the others are skipped); `incompleta` above 0
  // is the count of statements not printed that the list should have held.
  static void Monta(relatorio::Relatorio& relatorio, const QString& niDeclarante, const QStringList& linhas,
                    int incompleta = 0);
};

// The months of an accumulated-income block with one decimal, "999,9" above what the box holds.
QString MesesRra(TQuadroRRA& bloco);
