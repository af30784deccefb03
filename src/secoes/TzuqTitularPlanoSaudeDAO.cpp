/*
 * Writes, deletes and looks up health-plan holders through stored procedures, each holder sent as
 * a person. Inclui and Atualiza send the same fields, and Inclui takes back the key the procedure
 * made. JaExiste and ConsultaOperadoraDoTitular answer with a key read from an output field.
 * ConsultaPorOperadora and CarregaPorOperadora read the same per-operator query: the first builds
 * holder objects tied to the operator, and the second puts rows into an in-memory table at the
 * place where its current row stands.
 */
#include "secoes/TzuqTitularPlanoSaudeDAO.h"

#include <algorithm>

#include "nucleo/valores/NiContribuinte.h"
#include "plataforma/bd/ConjuntoMemoria.h"
#include "secoes/CarregaContribuinte.h"
#include "secoes/TzuqPlanoSaude.h"
#include "secoes/TzuqTitularPlanoSaude.h"

namespace {
// The kind sent in TPT_IN_PF_PJ for every holder: a person.
const QString kPessoa = QStringLiteral("1");
// The procedure hands the holders over in the order of their CPF, along the operator's index:
// no sort of the whole list afterwards.
const QString kPorOperadora = QStringLiteral("SELECT * FROM CONSULT_TITULAR_POR_OPERADORA(:TPT_TPO_ID)");

// Amounts travel as a whole count of ten-thousandths, so 12,34 goes as 123400.
bd::Dado Dinheiro(const TMonetario& valor) { return bd::DezMilesimos{valor.GetValorMonetario().dezMilesimos()}; }
}  // namespace

TzuqTitularPlanoSaudeDAO::TzuqTitularPlanoSaudeDAO() : TColecaoSecao(QStringLiteral("TB_PS_TITULAR")) {}

int TzuqTitularPlanoSaudeDAO::Inclui(TzuqTitularPlanoSaude& titular) {
  bd::Procedimento& p = Procedimento(QStringLiteral("INCLUI_PS_TITULAR"));
  p.param(QStringLiteral("TPT_TPO_ID"), titular.GetPlanoSaude().GetId());
  p.param(QStringLiteral("TPT_IN_PF_PJ"), kPessoa);
  p.param(QStringLiteral("TPT_NR_PF_PJ"), titular.GetContribuinte().GetBase());
  p.param(QStringLiteral("TPT_VL_PAGO"), Dinheiro(titular.GetValorPago()));
  p.param(QStringLiteral("NM_NM_EMPR"), titular.GetContribuinte().GetNome().GetValor());
  Grava(p);
  // The new key exists only once Grava has run the procedure; it is also set on the holder.
  const int chave = p.saida(QStringLiteral("TPT_ID_R")).inteiro();
  titular.SetId(chave);
  return chave;
}

void TzuqTitularPlanoSaudeDAO::Atualiza(const TzuqTitularPlanoSaude& titular) {
  bd::Procedimento& p = Procedimento(QStringLiteral("ATUALIZAR_PS_TITULAR"));
  p.param(QStringLiteral("TPT_TPO_ID"), titular.GetPlanoSaude().GetId());
  p.param(QStringLiteral("TPT_ID"), titular.GetId());
  p.param(QStringLiteral("TPT_IN_PF_PJ"), kPessoa);
  p.param(QStringLiteral("TPT_NR_PF_PJ"), titular.GetContribuinte().GetBase());
  p.param(QStringLiteral("TPT_VL_PAGO"), Dinheiro(titular.GetValorPago()));
  p.param(QStringLiteral("NM_NM_EMPR"), titular.GetContribuinte().GetNome().GetValor());
  Grava(p);
}

void TzuqTitularPlanoSaudeDAO::Exclui(const TzuqTitularPlanoSaude& titular) {
  bd::Procedimento& p = Procedimento(QStringLiteral("EXCLUI_PS_TITULAR"));
  p.param(QStringLiteral("TPT_ID"), titular.GetId());
  GravaExclusao(p);
}

// The holder's own key is not sent; the result is the key the procedure returns in TPT_ID_R for
// this operator and CPF base.
int TzuqTitularPlanoSaudeDAO::JaExiste(const TzuqTitularPlanoSaude& titular) {
  bd::Procedimento& p = Procedimento(QStringLiteral("CONSULT_PS_TITULAR_JA_EXISTE"));
  p.param(QStringLiteral("TPT_TPO_ID"), titular.GetPlanoSaude().GetId());
  p.param(QStringLiteral("TPT_NR_PF_PJ"), titular.GetContribuinte().GetBase());
  p.param(QStringLiteral("TPT_IN_PF_PJ"), kPessoa);
  Pergunta(p);
  return p.saida(QStringLiteral("TPT_ID_R")).inteiro();
}

int TzuqTitularPlanoSaudeDAO::ConsultaOperadoraDoTitular(const QString& chaveTitular) {
  bd::Procedimento& p = Procedimento(QStringLiteral("CONSULT_PS_OPE_PELO_TITULAR"));
  // A key text that is not a number becomes 0 through QString::toInt.
  p.param(QStringLiteral("TPT_ID"), chaveTitular.trimmed().toInt());
  Pergunta(p);
  return p.saida(QStringLiteral("TPT_TPO_ID_R")).inteiro();
}

std::vector<std::unique_ptr<TzuqTitularPlanoSaude>> TzuqTitularPlanoSaudeDAO::ConsultaPorOperadora(
    TzuqPlanoSaude& operadora) {
  std::vector<std::unique_ptr<TzuqTitularPlanoSaude>> lista;
  bd::Consulta& c = Comando(kPorOperadora);
  c.param(QStringLiteral("TPT_TPO_ID"), operadora.GetId());
  Abre(c);
  // Column places are looked up once, not for each row.
  const int id = c.indiceCampo(QStringLiteral("TPT_ID"));
  const int tipo = c.indiceCampo(QStringLiteral("TPT_IN_PF_PJ"));
  const int numero = c.indiceCampo(QStringLiteral("TPT_NR_PF_PJ"));
  const int nome = c.indiceCampo(QStringLiteral("NM_NM_EMPR"));
  const int valor = c.indiceCampo(QStringLiteral("TPT_VL_PAGO"));
  for (; !c.eof(); c.proximo()) {
    auto titular = std::make_unique<TzuqTitularPlanoSaude>(operadora);
    titular->SetId(c.campo(id).inteiro());
    // Kind and number are loaded as stored, with m_erros passed to collect what the loaders find
    // wrong.
    CarregaNumero(titular->GetContribuinte(), c.campo(tipo).texto().toInt(), c.campo(numero).texto(), m_erros);
    CarregaNome(titular->GetContribuinte(), c.campo(nome).texto(), m_erros);
    titular->GetValorPago().SetValorMonetario(Valor::deDezMilesimos(c.campo(valor).dezMilesimos()));
    // Cleared after loading, so a holder just read counts as unchanged.
    titular->GetContribuinte().SetModificado(false);
    titular->GetValorPago().SetModificado(false);
    lista.push_back(std::move(titular));
  }
  c.fecha();
  return lista;
}

// All rows are read and the query is closed before the table is touched. The CPF column gets the
// trimmed base followed by the check digits that TNiContribuinte::CalculaDVNi computes from it.
bd::ConjuntoMemoria& TzuqTitularPlanoSaudeDAO::CarregaPorOperadora(int chaveOperadora, bd::ConjuntoMemoria& tabela) {
  bd::Consulta& c = Comando(kPorOperadora);
  c.param(QStringLiteral("TPT_TPO_ID"), chaveOperadora);
  Abre(c);
  std::vector<std::vector<bd::Dado>> novas;
  for (; !c.eof(); c.proximo()) {
    const QString base = c.campo(QStringLiteral("TPT_NR_PF_PJ")).texto().trimmed();
    novas.push_back({chaveOperadora, c.campo(QStringLiteral("TPT_ID")).inteiro(),
                     base + TNiContribuinte::CalculaDVNi(base), c.campo(QStringLiteral("NM_NM_EMPR")).texto(),
                     bd::DezMilesimos{c.campo(QStringLiteral("TPT_VL_PAGO")).dezMilesimos()}});
  }
  c.fecha();

  // Every row goes before the current one: the table is laid out again with the new rows, last
  // read first, where the current row stood.
  const QStringList nomes{QStringLiteral("Operadora_Id"), QStringLiteral("Id"), QStringLiteral("CPF"),
                          QStringLiteral("Nome"), QStringLiteral("Valor")};
  const int colunas = int(tabela.colunas().size());
  std::vector<std::vector<bd::Dado>> antigas;
  // Old rows are copied out by column index, because the table is cleared before being laid out
  // again.
  for (int l = 0; l < tabela.quantidade(); ++l) {
    std::vector<bd::Dado> linha;
    for (int col = 0; col < colunas; ++col) linha.push_back(tabela.valor(l, col));
    antigas.push_back(std::move(linha));
  }
  // posicao counts from 1, and 0 means no current row, so atual is the 0-based index where the new
  // rows go. For example, 5 rows standing on row 3 give atual 2, so rows 1 and 2 stay ahead.
  const int atual = std::max(0, tabela.posicao() - 1);
  tabela.limpa();
  auto copia = [&](const std::vector<bd::Dado>& linha) {
    tabela.acrescenta();
    for (int col = 0; col < colunas; ++col) tabela.define(tabela.quantidade() - 1, col, linha[size_t(col)]);
  };
  for (int l = 0; l < atual; ++l) copia(antigas[size_t(l)]);
  // Only the five named columns are set on a new row; walking the vector backwards puts the last
  // row read first.
  for (auto it = novas.rbegin(); it != novas.rend(); ++it) {
    tabela.acrescenta();
    for (int i = 0; i < nomes.size(); ++i) tabela.define(nomes[i], (*it)[size_t(i)]);
  }
  for (size_t l = size_t(atual); l < antigas.size(); ++l) copia(antigas[l]);
  // With new rows A then B read and atual 2, the table reads old 1, old 2, B, A, old 3, old 4, old
  // 5 and stands on B. With no new rows it stands on the old current row.
  if (!tabela.vazio()) tabela.vaiPara(atual + 1);
  return tabela;
}
