// The health-plan editor on an operator with 100,000 holders: the time to show the operator and
// to walk 1,000 of its holders one by one (each with its dependants), beside the same reads made
// straight through the engine's OO API in the same run, and beside reading every holder at once
// as a list does. Prints figures only.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

#include "ApiDireta.h"
#include "Bancada.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Servicos.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/Pastas.h"
#include "secoes/TTitularesOperadora.h"
#include "secoes/gui/TfrmPlanoSaude.h"
#include "secoes/TzuqPlanoSaude.h"
#include "secoes/TzuqPlanoSaudeDAO.h"
#include "secoes/TzuqTitularPlanoSaude.h"
#include "secoes/TzuqTitularPlanoSaudeDAO.h"
#include "suporte/InicioProcesso.h"

using Firebird::IMessageMetadata;
using Firebird::IResultSet;
using Firebird::IStatement;

namespace {

// Holders seeded for the operator. Both checks in main depend on it: the walk must end at position
// 100,000 − 1,000 = 99,000, and the list must return exactly 100,000 records.
constexpr int kTitulares = 100000;
// Steps taken through the editor. Direto uses the same bound for its windows and for its
// dependants loop, so both sides read the same 1,000 holders.
constexpr int kPassos = 1000;
// Abertura receives this bare file name, while the seeded declaration lives at
// pasta.arquivo(kBanco).
const QString kBanco = QStringLiteral("TOLV2014114447770001612013.FDB");

// Nanoseconds divided by 1e6, so the result is milliseconds with a fractional part.
double Ms(const QElapsedTimer& relogio) { return relogio.nsecsElapsed() / 1e6; }

// Its only job is to call AbrirBancoDeclaracao from its constructor. AbreConsulta is left empty,
// so it issues no query of its own. main keeps it alive while the page and the DAO run, and calls
// FechaConexoes after both.
class Abertura : public TColecao {
 public:
  explicit Abertura(const QString& arquivo) { AbrirBancoDeclaracao(arquivo, false); }

 protected:
  void AbreConsulta(bd::Consulta&) override {}
};

// An operator and its holders, stored in one transaction (not timed).
int Semeia(const QString& arquivo) {
  bd::Conexao conexao(arquivo);
  conexao.conecta();
  bd::Transacao t(conexao);
  bd::Consulta op(t, QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_OPERADORA('2', '112223330001', '123455', 'SAUDE BOA LTDA')"));
  op.executa();
  // The procedure's first returned field is taken as the operator's key. Every holder below is
  // attached to it, and Semeia returns it.
  const int chave = op.campo(1).inteiro();
  // One statement serves all 100,000 inserts; only its three parameters change on each pass.
  bd::Consulta inclui(t, QStringLiteral("EXECUTE PROCEDURE INCLUI_PS_TITULAR(:OP, '1', :NR, :VL, 'TITULAR DE TESTE')"));
  for (int i = 0; i < kTitulares; ++i) {
    inclui.param(QStringLiteral("OP"), chave);
    // Holder numbers step by 7, so they are all distinct; for example, i = 2 gives "300000014".
    inclui.param(QStringLiteral("NR"), QString::number(300000000 + 7 * i));
    // Amounts cycle through whole units 0 to 996. For example, i = 1000 gives 1000 % 997 = 3,
    // stored as 30000 ten-thousandths.
    inclui.param(QStringLiteral("VL"), bd::DezMilesimos{int64_t(i % 997) * 10000});
    inclui.executa();
  }
  // Nothing is committed until every holder is in.
  t.commit();
  return chave;
}

// Runs a query with integer inputs and counts the rows it returns.
int Conta(ApiDireta& api, IStatement* stmt, std::initializer_list<int> entradas) {
  IMessageMetadata* meta = stmt->getInputMetadata(&api.st);
  IMessageMetadata* saida = stmt->getOutputMetadata(&api.st);
  // Inputs are set by position, in the order given, each narrowed to int32_t to match the integer
  // parameters.
  MensagemDireta in(api, meta);
  unsigned i = 0;
  for (int v : entradas) in.valor(i++, int32_t(v));
  std::vector<unsigned char> buffer(saida->getMessageLength(&api.st));
  // A single output buffer, sized from the output metadata, is reused for every fetch. Rows are
  // only counted, never decoded.
  IResultSet* rs = stmt->openCursor(&api.st, api.tra, meta, in.dados(), saida, 0);
  int linhas = 0;
  while (rs->fetchNext(&api.st, buffer.data()) == Firebird::IStatus::RESULT_OK) ++linhas;
  rs->close(&api.st);
  // Only the metadata is released. The prepared statement stays with the caller, which reuses it
  // across calls and frees it.
  meta->release();
  saida->release();
  return linhas;
}

// What the editor reads, made bare: the count and the first window; then the walk's windows and
// each holder's dependants.
void Direto(const QString& arquivo, int operadora, double& mostra, double& passos) {
  ApiDireta api(arquivo);
  // All three statements are prepared before the timer starts, so preparation counts in neither
  // figure.
  IStatement* contagem = api.att->prepare(&api.st, api.tra, 0,
                                          "SELECT COUNT(*) FROM TB_PS_TITULAR WHERE TPT_TPO_ID = ?", 3,
                                          IStatement::PREPARE_PREFETCH_METADATA);
  IStatement* janela = api.att->prepare(
      &api.st, api.tra, 0,
      "SELECT T.TPT_ID, T.TPT_NR_PF_PJ, B.NM_NM_EMPR, T.TPT_VL_PAGO FROM TB_PS_TITULAR T "
      "LEFT JOIN BENEFICIARIOS B ON B.IN_PF_PJ = T.TPT_IN_PF_PJ AND B.NR_PF_PJ = T.TPT_NR_PF_PJ "
      "WHERE T.TPT_TPO_ID = ? ORDER BY T.TPT_TPO_ID, T.TPT_NR_PF_PJ, T.TPT_ID ROWS ? TO ?",
      3, IStatement::PREPARE_PREFETCH_METADATA);
  IStatement* dependentes =
      api.att->prepare(&api.st, api.tra, 0, "SELECT * FROM CONSULT_DEPENDENTE_POR_TITULAR(?)", 3,
                       IStatement::PREPARE_PREFETCH_METADATA);
  QElapsedTimer relogio;
  relogio.start();
  Conta(api, contagem, {operadora});
  // ROWS ? TO ? is 1-based and inclusive, so this reads rows 1 through kJanela: the window the
  // editor shows first.
  Conta(api, janela, {operadora, 1, TTitularesOperadora::kJanela});
  mostra = Ms(relogio);
  relogio.restart();
  // Windows begin at rows inicio+1 and cover kJanela rows each. For example, a window of 250 would
  // give four calls, covering rows 1–250 through 751–1000.
  for (int inicio = 0; inicio < kPassos; inicio += TTitularesOperadora::kJanela)
    Conta(api, janela, {operadora, inicio + 1, inicio + TTitularesOperadora::kJanela});
  // Passes the keys 1 through 1,000, one dependants query for each.
  for (int k = 0; k < kPassos; ++k) Conta(api, dependentes, {k + 1});
  passos = Ms(relogio);
  contagem->free(&api.st);
  janela->free(&api.st);
  dependentes->free(&api.st);
}

}  // namespace

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  PreparaProcesso();
  // Set only when unset, so a platform already in the environment wins. offscreen lets the widgets
  // be created without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bancada::PastaBancada pasta;
  const QString declaracao = pasta.arquivo(kBanco);
  if (!pasta.CopiaModelo(declaracao)) return 1;
  try {
    // Forced writes are off only for the untimed seeding.
    bd::Servicos::defineEscritaForcada(declaracao, false);
    const int operadora = Semeia(declaracao);
    // Both paths read with the user's forced writes, which opening the declaration would put back.
    bancada::DefineEscritaForcada({declaracao});

    double mostraDireto = 0, passosDireto = 0;
    // The bare-engine figures are taken first, before the editor opens the declaration.
    Direto(declaracao, operadora, mostraDireto, passosDireto);

    TTolv tolv;
    tolv.GetContribuinte().SetNi(QStringLiteral("11444777000161"));
    tolv.SetAnoCalendario(QStringLiteral("2013"));
    Abertura abertura(kBanco);
    double mostra = 0, passos = 0, todos = 0;
    {
      QWidget janela;
      auto* layout = new QVBoxLayout(&janela);
      // The page and the layout are parented to janela, so both are destroyed when the block ends.
      auto* pagina = new TfrmPlanoSaude(&janela);
      layout->addWidget(pagina);
      TContextoPagina contexto;
      contexto.declaracao = &tolv;
      QElapsedTimer relogio;
      relogio.start();
      // Opening the page shows the operator: its holders counted, none read yet.
      pagina->Inicializa(contexto);
      pagina->Posicionar(QString::number(operadora), QStringLiteral("54"), QStringLiteral("cnpj"));
      mostra = Ms(relogio);
      relogio.restart();
      // A step of −1 moves backwards, a thousand times. A final position other than the expected
      // one is only printed; the figures are still reported.
      for (int k = 0; k < kPassos; ++k) pagina->MoveTitular(-1);
      passos = Ms(relogio);
      if (pagina->PosicaoTitular() != kTitulares - kPassos)
        std::printf("  (o passeio parou no titular %d)\n", pagina->PosicaoTitular());
      // Finaliza runs while the window still exists.
      pagina->Finaliza();
    }
    {
      // Every holder read at once, as a list of records.
      TzuqPlanoSaude op;
      // Only the id is set; the DAO queries the holders by it.
      op.SetId(operadora);
      TzuqTitularPlanoSaudeDAO dao;
      QElapsedTimer relogio;
      relogio.start();
      const auto lista = dao.ConsultaPorOperadora(op);
      todos = Ms(relogio);
      if (int(lista.size()) != kTitulares) std::printf("  (a lista trouxe %zu titulares)\n", lista.size());
    }
    TColecao::FechaConexoes();

    std::printf("Editor de plano de saúde: operadora com %d titulares\n", kTitulares);
    // Ratios divide by at least 1e-3 ms. A direct time of 0 therefore gives mostra / 0.001 rather
    // than a division by zero.
    std::printf("  mostrar a operadora:          %9.2f ms  (motor direto %8.2f ms, razão %.2f)\n", mostra, mostraDireto,
                mostra / std::max(mostraDireto, 1e-3));
    std::printf("  percorrer %d titulares:     %9.2f ms  (motor direto %8.2f ms, razão %.2f)\n", kPassos, passos,
                passosDireto, passos / std::max(passosDireto, 1e-3));
    std::printf("  por titular:                  %9.3f ms  (motor direto %8.3f ms)\n", passos / kPassos,
                passosDireto / kPassos);
    std::printf("  ler todos os titulares (lista): %7.2f ms  (%.0f vezes o mostrar)\n", todos,
                todos / std::max(mostra, 1e-3));
    std::printf("  %s\n", qPrintable(bancada::ModoEscrita({declaracao})));
  } catch (const std::exception& e) {
    // Any std::exception from seeding, the page or the DAO ends the run with exit code 1.
    std::fprintf(stderr, "falhou: %s\n", e.what());
    return 1;
  }
  return 0;
}
