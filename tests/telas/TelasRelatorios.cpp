/*
 * Draws report pages, the report preview and the print wizard over declarations created in a
 * program folder of their own. Each of the three groups makes a temporary folder, clears
 * FalhasBanco and installs window output, then builds a three-declaration index with CriaIndice,
 * which also writes a full set of rows into the company's database. It draws its pictures inside a
 * block that holds the index, and afterwards resets report output, closes every connection, drops
 * the folder and points the program back at the shared folder. Reports are prepared into a page
 * list and saved page by page, the frame report also in the preview. The wizard is built in
 * several modes and saved at each step.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>

#include "Telas.h"
#include "controles/TFoPreview.h"
#include "controles/TListaDeclaracoes.h"
#include "entrega/gui/TFrPesquisaDeclaracoes.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/integridade/EnvelopeTolv.h"
#include "plataforma/relatorio/DesenhoPagina.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "plataforma/relatorio/PaginasRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "plataforma/sistema/Pastas.h"
#include "relatorios/TFoRelatoBenefPorCodigo2010.h"
#include "relatorios/TFoRelatoDeclaracaoDed.h"
#include "relatorios/TFoRelatoGerencial.h"
#include "relatorios/TFoRelatoListBenef2010.h"
#include "relatorios/TFoRelatoResumo.h"
#include "relatorios/TFoRelatoTotalMensalCodigo2010.h"
#include "relatorios/TRelatorioDeclaracao.h"
#include "controles/SaidaJanelas.h"
#include "relatorios/gui/TFoAssistRelatorios.h"
#include "suporte/PastaProgramaTemp.h"

// Its own scope: the test programs are built several files to a unit.
namespace telas_relatorios_testes {

namespace {

// Builds one declaration in memory and adds it to the index. Only a 14-character number also gets
// a responsible establishment with that number and the nature found for 0. The completa callback,
// when given, fills in the rest before Inclui, and LiberaItens runs once the index holds the
// declaration.
void Cria(TColecaoTolv& indice, const QString& ni, const QString& nome, const std::function<void(TTolv&)>& completa = {}) {
  // Declared before t, so it outlives the declaration that holds its address.
  TErros erros;
  TTolv t;
  t.SetErros(&erros);
  t.GetContribuinte().SetNi(ni);
  t.GetContribuinte().GetNome().SetValor(nome);
  if (ni.size() == 14) {
    t.GetEstabelecimentoResponsavel().SetNi(ni);
    t.SetNatureza(t.GetNaturezas().BuscaNatureza(0));
  }
  if (completa) completa(t);
  indice.Inclui(t);
  t.LiberaItens();
}

// Writes a small delivered-declaration file: a header, a responsible line, the declarant line and
// an end line, each ending in CRLF. It then opens the file's envelope to store a control value.
// With recibo set, a receipt file is written beside it.
void Escreve(const QString& arquivo, const QByteArray& declarante, bool recibo) {
  // Makes the folder first, because QFile does not create missing folders.
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  QFile f(arquivo);
  // A file that fails to open is skipped silently, with no envelope and no receipt.
  if (!f.open(QIODevice::WriteOnly)) return;
  f.write("TOLV|2014|2013|N|\r\nRESPO|11144477735|ANA|\r\n" + declarante + "\r\nFIMTOLV|\r\n");
  f.close();
  EnvelopeTolv envelope;
  envelope.Abrir(1, arquivo);
  envelope.SetValor(QStringLiteral("controle_bvd"), QStringLiteral("1234567890"));
  envelope.SalvarEnvelope();
  if (recibo) {
    // Copied first because replace changes the string in place. Every .DEC in the whole path is
    // replaced, so the folders must not contain that text.
    QFile r(QString(arquivo).replace(QStringLiteral(".DEC"), QStringLiteral(".REC")));
    if (r.open(QIODevice::WriteOnly)) r.write("recibo");
  }
}

// The shared pieces of the declaration reports with a few lines, as a report of the next issues
// would build them.
class RelatorioDaMoldura : public TRelatorioDeclaracao {
 public:
  // The settings carry a name, a title, a landscape page and two flags passed as they stand.
  // bandaDeclarante decides both the heading and whether the declarant band is built.
  RelatorioDaMoldura(TColecaoTolv& indice, bool bandaDeclarante)
      : TRelatorioDeclaracao(indice, {QStringLiteral("FoRelatoMoldura"), QStringLiteral("Declaração completa"),
                                      QPageLayout::Landscape, true, true}),
        m_banda(bandaDeclarante) {}
  void Monta() override {
    // The rule and the second heading flag both follow m_banda, the flag inverted: B with false,
    // or A with true.
    MontaCabecalho({m_banda ? TextosRelatorio::RegraEvento::B : TextosRelatorio::RegraEvento::A, !m_banda, true});
    if (m_banda) MontaBandaDeclarante();
    MontaRodape();
    relatorio::Relatorio& rel = Relatorio();
    // The report asks for rows until this returns false. The counter is raised before the test, so
    // rows 1 to 60 print and the 61st call ends the report.
    rel.proximoRegistro = [this] { return ++m_linha <= 60; };
    relatorio::Banda& detalhe = rel.detalhe();
    detalhe.setAltura(18);
    detalhe.setFonte(relatorio::FonteRelatorio(8));
    // The text is read as each row is drawn, so it shows the counter's value at that moment.
    detalhe.campo(QRectF(0, 0, 400, 18), [this] { return QStringLiteral("Linha do relatório %1").arg(m_linha); });
  }

 protected:
  // Without this reset, a later run would start with m_linha above 60 and print no rows.
  void Reinicia() override { m_linha = 0; }

 private:
  bool m_banda;
  int m_linha = 0;
};

// The first page of a report at its size, and in the preview window.
void Desenha(telas::Contexto& ctx, TColecaoTolv& indice, const TTolv& tolv, bool banda, const QString& nome) {
  // A failed Carrega draws nothing. Otherwise page 1 is saved at scale 1.25, and then the same
  // report is shown in the preview.
  RelatorioDaMoldura r(indice, banda);
  if (!r.Carrega(tolv)) return;
  r.Prepara();
  relatorio::PaginasRelatorio paginas;
  r.Relatorio().prepara(paginas);
  const QSizeF folha = r.Relatorio().folha().size();
  telas::SalvaPagina(ctx, paginas.pagina(1), folha, 1.25, nome);
  TFoPreview preview;
  preview.resize(1100, 760);
  // The preview gets the report's address; preview is declared after r, so it is destroyed first.
  preview.DefineRelatorio(&r.Relatorio());
  preview.show();
  preview.Prepara();
  ctx.salva(preview, QStringLiteral("TFoPreview-") + nome);
  preview.hide();
}

// The preview while a report waits for its first rows (the beneficiary list's sort): the window
// answers and says it is preparing.
void DesenhaPreparando(telas::Contexto& ctx, TColecaoTolv& indice, const TTolv& tolv) {
  RelatorioDaMoldura r(indice, true);
  if (!r.Carrega(tolv)) return;
  r.Prepara();
  relatorio::Relatorio& rel = r.Relatorio();
  TFoPreview preview;
  preview.resize(1100, 760);
  preview.DefineRelatorio(&rel);
  preview.show();
  // The report's own start handler is kept and called first, so the wrapper only adds the picture.
  const auto inicio = rel.aoIniciar;
  rel.aoIniciar = [&] {
    inicio();
    // The picture is saved only while the report says it goes on, that is, during preparation,
    // before any rows have arrived.
    if (rel.continua()) ctx.salva(preview, QStringLiteral("TFoPreview-preparando"));
  };
  preview.Prepara();
  preview.hide();
}

// The pages of a report over a declaration, one picture each, <nome>-<page>, at most `maximo`.
template <class R, class... Argumentos>
void DesenhaPaginas(telas::Contexto& ctx, TColecaoTolv& indice, const TTolv& tolv, const QString& nome, int maximo,
                    Argumentos... argumentos) {
  // R is built from the index plus any extra arguments, such as the flag given to the by-code
  // report.
  R r(indice, argumentos...);
  // A report whose model is not over a declaration skips Carrega; for the others, a failed Carrega
  // draws nothing.
  if (r.GetModelo().declaracao && !r.Carrega(tolv)) return;
  r.Prepara();
  relatorio::PaginasRelatorio paginas;
  r.Relatorio().prepara(paginas);
  const QSizeF folha = r.Relatorio().folha().size();
  // min caps the count. With maximo 6 and 4 pages, pages 1 to 4 are saved as name-1 to name-4.
  for (int n = 1; n <= std::min(paginas.quantidade(), maximo); ++n)
    telas::SalvaPagina(ctx, paginas.pagina(n), folha, 1.25, QStringLiteral("%1-%2").arg(nome).arg(n));
}

// A company with a line of each kind, a fund, a process, accumulated income, a payment abroad and
// a health plan, stored in its database.
void PreencheDeclaracao(const TTolv& tolv, const PastaProgramaTemp& pasta) {
  QString sql;
  // Adds one item insert with all thirteen month groups. Each group holds the income, 7.5% of it
  // as retained tax and 11% as deduction, both with two decimals. For 4850 that gives 363.75 and
  // 533.50.
  const auto linha = [&sql](int chave, int fonte, const char* codigo, const char* tipo, const char* numero,
                            const char* nome, int reais) {
    QString colunas, valores;
    for (const char* mes : {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ", "13"}) {
      // The three %1 markers are filled by one arg, which gives that month's three column names.
      colunas += QStringLiteral(", VL_RENDIME_%1, VL_RETIDO_%1, VL_DEDUCAO_PO_%1").arg(QString::fromLatin1(mes));
      valores += QStringLiteral(", %1, %2, %3").arg(reais).arg(reais * 0.075, 0, 'f', 2).arg(reais * 0.11, 0, 'f', 2);
    }
    // The built column and value lists start with a comma, so they follow the fixed ones. Text
    // values go in between single quotes without escaping, so the names here hold no quote.
    sql += QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                          "NM_NM_EMPR%1) VALUES (%2, %3, '%4', '%5', '%6', '%7'%8);\n")
               .arg(colunas)
               .arg(chave)
               .arg(fonte)
               .arg(QString::fromLatin1(codigo), QString::fromLatin1(tipo), QString::fromLatin1(numero),
                    QString::fromLatin1(nome), valores);
  };
  // Sources 2 and 3 are the FONTES rows inserted below.
  linha(1, 1, "0561", "1", "111444777", "ANA MARIA DE SOUZA", 4850);
  linha(2, 1, "0561", "1", "529982247", "JOSE CARLOS PEREIRA DA SILVA", 7320);
  linha(3, 1, "1708", "2", "114447770001", "PRESTADORA DE SERVICOS GERAIS SA", 15000);
  linha(4, 2, "3277", "1", "222333444", "COTISTA DO FUNDO", 1200);
  linha(5, 3, "5928", "1", "333444555", "RECLAMANTE TRABALHISTA", 9800);
  // Rows point at their parents by key: the judicial row at item 2, the exempt row at item 1, the
  // plan holder at operator 1 and the dependant at holder 1.
  sql += QStringLiteral(
      "INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK, VL_ANOATUAL_MAR, VL_DEPOSITO_MAR) VALUES (2, 310.25, 1200);\n"
      "INSERT INTO ISENTOS (E_TOLV_ITEM_DK, VL_DAC_JAN, VL_PDV_DEZ) VALUES (1, 350, 12000);\n"
      "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) VALUES (2, '2', '999888777000', "
      "'FUNDO DE INVESTIMENTO RENDA FIXA ALFA', 0);\n"
      "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, "
      "NM_ADVOGADO, TIPO_PROCESSO) VALUES (3, '2', '123456780001', 'PROCESSO', 1, '1', '529982247', "
      "'DR JOAO ADVOGADO', '2');\n"
      "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, NM_NM_EMPR_CV) VALUES ('1', '555666777', "
      "'BENEFICIARIA DE RRA', 'B');\n"
      "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, NR_ADVOGADO, "
      "IN_PF_PJ_ADVOGADO, VL_RENDIME_MAR, VL_RETIDO_MAR, QTDE_MESES_MAR, VL_RENDIME_JUN, QTDE_MESES_JUN) VALUES (1, '1', "
      "'555666777', 'Aposentadoria', '00012345620134010000', '529982247', '1', 12345.5, 1234.55, 14, 500, 1);\n"
      "INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME, "
      "TREM_CD_REL_FONTE_BENEFICIARIO) VALUES (1, 'NIF-778899', 249, '2', 'FOREIGN SOFTWARE CORPORATION', '520');\n"
      "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, TVRE_CD_TIPO_RENDIMENTO, "
      "TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) VALUES (1, 1, '2013-05-10', '0473', 1, 1, "
      "25000, 3750);\n"
      "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, NM_NM_EMPR_CV) VALUES ('2', '660000000001', "
      "'OPERADORA DE SAUDE VIDA PLENA SA', 'O');\n"
      "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, NM_NM_EMPR_CV) VALUES ('1', '500000000', "
      "'TITULAR DO PLANO', 'T');\n"
      "INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) VALUES (1, '2', "
      "'660000000001', '123456');\n"
      "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) VALUES (1, 1, '1', "
      "'500000000', 4800);\n"
      "INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_DT_NASC, TPD_TPRD_CD, TPD_VL_PAGO) VALUES (1, 1, "
      "'MARIA FILHA DO TITULAR', '20050412', '04', 1200);\n");
  // Runs in the database the TTolv names, so its number and year must be set before this call.
  pasta.roda(tolv.GetNomeBancoDeclaracao(), sql);
}

// The index of the pictures' three declarations, the company's filled with every section.
void CriaIndice(TColecaoTolv& indice, const PastaProgramaTemp& pasta) {
  // The company is the only declaration given a callback, so only it gets a type, special
  // situation, event, responsible company and contact.
  Cria(indice, QStringLiteral("11444777000161"), QStringLiteral("COMERCIAL DE ALIMENTOS BOA MESA LTDA"), [](TTolv& t) {
    t.SetTipoDeclaracao(QStringLiteral("R"));
    t.SetSituacaoEspecial(1);
    t.SetDataEvento(QStringLiteral("31/10/2013"));
    t.GetRespCnpj().SetNi(QStringLiteral("11144477735"));
    TResponsavel& r = t.GetResponsavel();
    r.SetNi(QStringLiteral("52998224725"));
    r.GetNome().SetValor(QStringLiteral("MARIA DA CONCEIÇÃO SILVA"));
    r.GetFone().GetDDD().SetValor(QStringLiteral("61"));
    r.GetFone().GetNumero().SetValor(QStringLiteral("33334444"));
    r.GetFone().GetRamal().SetValor(QStringLiteral("210"));
    r.GetFax().GetNumero().SetValor(QStringLiteral("33335555"));
    r.GetEmail().SetValor(QStringLiteral("MARIA.SILVA@BOAMESA.COM.BR"));
  });
  // An 11-character number, so Cria sets no establishment or nature.
  Cria(indice, QStringLiteral("11144477735"), QStringLiteral("ANA MARIA DE SOUZA"));
  Cria(indice, QStringLiteral("33000167000101"),
       QStringLiteral("COMPANHIA DE ABASTECIMENTO E DISTRIBUICAO DE PRODUTOS ALIMENTICIOS E BEBIDAS DO PLANALTO "
                      "CENTRAL E DAS REGIOES NORTE E NORDESTE SOCIEDADE ANONIMA"));
  // Called after all three are included and before the company's rows are written.
  indice.Atualiza();
  TErros erros;
  // Only number and year are set, because PreencheDeclaracao uses this object only for its
  // database name.
  TTolv empresa;
  empresa.SetErros(&erros);
  empresa.GetContribuinte().SetNi(QStringLiteral("11444777000161"));
  empresa.SetAnoCalendario(QStringLiteral("2013"));
  PreencheDeclaracao(empresa, pasta);
}

}  // namespace

TOLV_TELAS(Relatorios) {
  // A program folder of the pictures' own: the declarations made here are theirs alone.
  auto pasta = std::make_unique<PastaProgramaTemp>(true);
  FalhasBanco::Limpa();
  // Paired with InstalaSaidaRelatorio(nullptr) at the end of the group.
  InstalaSaidaJanelas();
  {
    // The index and every report live in this block, so they are gone before the connections close
    // and the folder is dropped.
    TColecaoTolv indice;
    CriaIndice(indice, *pasta);

    // The report frame's first page: the heading with the declarant, and the declarant band.
    TErros erros;
    // Only number and year are set; the reports load the rest through Carrega.
    TTolv chamador;
    chamador.SetErros(&erros);
    chamador.GetContribuinte().SetNi(QStringLiteral("11444777000161"));
    chamador.SetAnoCalendario(QStringLiteral("2013"));
    Desenha(ctx, indice, chamador, true, QStringLiteral("TRelatorioDeclaracao-bandaDeclarante"));
    DesenhaPreparando(ctx, indice, chamador);
    // The declaration with the very long name, drawn without the band.
    TTolv longa;
    longa.SetErros(&erros);
    longa.GetContribuinte().SetNi(QStringLiteral("33000167000101"));
    longa.SetAnoCalendario(QStringLiteral("2013"));
    Desenha(ctx, indice, longa, false, QStringLiteral("TRelatorioDeclaracao"));
    // The long declaration reports over that company.
    DesenhaPaginas<TFoRelatoDeclaracaoDed>(ctx, indice, chamador, QStringLiteral("TFoRelatoDeclaracaoDed"), 20);
    DesenhaPaginas<TFoRelatoListBenef2010>(ctx, indice, chamador, QStringLiteral("TFoRelatoListBenef2010"), 6);
  }
  // Report output is reset and the connections closed before the folder is dropped, in that order.
  InstalaSaidaRelatorio(nullptr);
  TColecao::FechaConexoes();
  pasta.reset();
  // The groups after these go on in the shared program folder.
  Pastas::definePrograma(ctx.pasta().caminho());
}


// The totals and summaries over the same company, and the management report over the whole index,
// in a process of their own.
TOLV_TELAS(RelatoriosTotais) {
  auto pasta = std::make_unique<PastaProgramaTemp>(true);
  FalhasBanco::Limpa();
  InstalaSaidaJanelas();
  {
    TColecaoTolv indice;
    CriaIndice(indice, *pasta);
    TErros erros;
    TTolv chamador;
    chamador.SetErros(&erros);
    chamador.GetContribuinte().SetNi(QStringLiteral("11444777000161"));
    chamador.SetAnoCalendario(QStringLiteral("2013"));
    DesenhaPaginas<TFoRelatoResumo>(ctx, indice, chamador, QStringLiteral("TFoRelatoResumo"), 3);
    DesenhaPaginas<TFoRelatoTotalMensalCodigo2010>(ctx, indice, chamador, QStringLiteral("TFoRelatoTotalMensalCodigo2010"), 3);
    // The by-code report takes one extra flag: six pages with true, and one page as the synthetic
    // form with false.
    DesenhaPaginas<TFoRelatoBenefPorCodigo2010>(ctx, indice, chamador, QStringLiteral("TFoRelatoBenefPorCodigo2010"), 6, true);
    DesenhaPaginas<TFoRelatoBenefPorCodigo2010>(ctx, indice, chamador,
                                                QStringLiteral("TFoRelatoBenefPorCodigo2010-sintetico"), 1, false);
    // A blank TTolv, since the management report is drawn over the whole index.
    DesenhaPaginas<TFoRelatoGerencial>(ctx, indice, TTolv(), QStringLiteral("TFoRelatoGerencial"), 3);
  }
  InstalaSaidaRelatorio(nullptr);
  TColecao::FechaConexoes();
  pasta.reset();
  Pastas::definePrograma(ctx.pasta().caminho());
}

// The print wizard's pages, over the same declarations, in a process of their own.
TOLV_TELAS(AssistRelatorios) {
  auto pasta = std::make_unique<PastaProgramaTemp>(true);
  FalhasBanco::Limpa();
  InstalaSaidaJanelas();
  {
    TColecaoTolv indice;
    CriaIndice(indice, *pasta);
    TErros erros;
    TTolv tolv;
    tolv.SetErros(&erros);
    {
      // Each wizard is built with a mode number and a flag passed as they stand, titled, started
      // with Inicia and then saved.
      TFoAssistRelatorios a(5, false, tolv, indice);
      a.setWindowTitle(EscolhasImpressao::Legenda(QStringLiteral("Lista de beneficiários")));
      a.Inicia();
      ctx.salva(a, QStringLiteral("TFoAssistRelatorios"));
      // Focus is set first and the text after, so the picture shows the filter being typed in a
      // focused field.
      a.Lista()->edtNome()->setFocus();
      a.Lista()->edtNome()->setText(QStringLiteral("com"));
      ctx.salva(a, QStringLiteral("TFoAssistRelatorios-filtro"));
      a.hide();
    }
    {
      // A temporary folder, removed with the files in it when the block ends.
      QTemporaryDir raiz;
      const QString pastaArquivos = raiz.filePath(QStringLiteral("entregues"));
      // Three delivered files, two with a receipt and one without, so the list shows both kinds.
      Escreve(pastaArquivos + QStringLiteral("/11144477735-TOLV-2014-2013-ORIGI-NORMAL.DEC"),
              "DECPF|11144477735|ANA MARIA DE SOUZA|", true);
      Escreve(pastaArquivos + QStringLiteral("/11444777000161-TOLV-2014-2013-RETIF-NORMAL.DEC"),
              "DECPJ|11444777000161|COMERCIAL DE ALIMENTOS BOA MESA LTDA|", true);
      Escreve(pastaArquivos + QStringLiteral("/33000167000101-TOLV-2014-2013-ORIGI-NORMAL.DEC"),
              "DECPJ|33000167000101|PETROLEO DO CERRADO SA|", false);
      TFoAssistRelatorios a(2, false, tolv, indice);
      a.setWindowTitle(EscolhasImpressao::Legenda(QStringLiteral("Recibo de entrega")));
      a.Inicia();
      // The folder is typed in before advancing, so the next page searches there.
      a.EdArquivo()->setText(pastaArquivos);
      ctx.salva(a, QStringLiteral("TFoAssistRelatorios-local"));
      a.BotaoAvancarOnClick();
      a.Pesquisa()->AlternaSelecao(1);
      ctx.salva(a, QStringLiteral("TFoAssistRelatorios-recibos"));
      a.hide();
    }
    {
      TTolv aberta;
      aberta.SetErros(&erros);
      aberta.GetContribuinte().SetNi(QStringLiteral("11444777000161"));
      aberta.SetAnoCalendario(QStringLiteral("2013"));
      // The company's declaration is loaded from the index before the wizard reads it, and
      // LiberaItens releases it after Finaliza.
      indice.CarregaTolv(aberta);
      TFoAssistRelatorios a(4, true, aberta, indice);
      a.Inicia();
      ctx.salva(a, QStringLiteral("TFoAssistRelatorios-beneficiario"));
      a.Finaliza();
      a.hide();
      aberta.LiberaItens();
    }
    {
      // The output choice: never shown in a run (the settings file holds it), drawn all the same.
      TFoAssistRelatorios a(9, false, tolv, indice);
      a.Inicia();
      // Called after Inicia, before the picture.
      a.ExecutaEstado();
      ctx.salva(a, QStringLiteral("TFoAssistRelatorios-saida"));
      a.hide();
    }
    // Releases the blank declaration's items before the index block ends.
    tolv.LiberaItens();
  }
  InstalaSaidaRelatorio(nullptr);
  TColecao::FechaConexoes();
  pasta.reset();
  // The groups after these go on in the shared program folder.
  Pastas::definePrograma(ctx.pasta().caminho());
}

}  // namespace telas_relatorios_testes
