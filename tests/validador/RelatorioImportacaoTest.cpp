#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "plataforma/relatorio/EscritaPdf.h"
#include "plataforma/relatorio/PaginaRelatorio.h"
#include "plataforma/relatorio/PaginasRelatorio.h"
#include "plataforma/relatorio/RecursosRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "plataforma/sistema/Cp1252.h"
#include "suporte/ConferenciaImpressao.h"
#include "suporte/TextoPdf.h"
#include "suporte/TextosLongos.h"
#include "validador/RelatorioImportacao.h"
#include "validador/TFoRelatoErrosImp2010.h"

// Its own scope: the test programs are built several files to a unit.
namespace relatorio_importacao_testes {

namespace {

using RelatorioImportacao::Achado;

// One line of the log as its writer puts it, and the columns the report prints.
struct CasoLinha {
  const char* nome;
  const char* linha;
  int64_t numero;
  const char* registro;
  const char* campo;
  const char* valor;
  const char* tipo;
  const char* mensagem;
};
void PrintTo(const CasoLinha& c, std::ostream* os) { *os << c.nome; }

class LogFinding : public testing::TestWithParam<CasoLinha> {};

TEST_P(LogFinding, SplitsIntoItsColumns) {
  const CasoLinha& c = GetParam();
  const Achado a = RelatorioImportacao::InterpretaLinha(QString::fromUtf8(c.linha), QStringLiteral("Aviso"));
  EXPECT_EQ(a.linha, c.numero);
  EXPECT_EQ(a.registro, QString::fromUtf8(c.registro));
  EXPECT_EQ(a.campo, QString::fromUtf8(c.campo));
  EXPECT_EQ(a.valor, QString::fromUtf8(c.valor));
  EXPECT_EQ(a.tipo, QString::fromUtf8(c.tipo));
  EXPECT_EQ(a.mensagem, QString::fromUtf8(c.mensagem));
}

INSTANTIATE_TEST_SUITE_P(
    Findings, LogFinding,
    testing::Values(
        CasoLinha{"erro_de_campo", "Linha: 02  Registro: RESPO   Campo: 3  Valor: JOSE D'AVILA      Erro: Nome inválido.",
                  2, "RESPO", "3", "JOSE D'AVILA", "Erro", "Nome inválido."},
        CasoLinha{"aviso_sem_valor",
                  "Linha: 112  Registro: DTPSE   Campo: XXXXX Valor: XXXXX     Aviso: CPF e data de nascimento do "
                  "dependente não informados.",
                  112, "DTPSE", "", "", "Aviso", "CPF e data de nascimento do dependente não informados."},
        CasoLinha{"cabecalho_vira_tolv", "Linha: 01  Registro: TOLV    Campo: 3  Valor: X      Erro: Valor inválido.", 1,
                  "Tolv", "3", "X", "Erro", "Valor inválido."},
        CasoLinha{"fim_do_arquivo",
                  "Linha: 40  Registro: FimTolv  Campo: 1 Valor: XXXXX      Erro: Registro não encontrado no arquivo", 40,
                  "FimTolv", "1", "", "Erro", "Registro não encontrado no arquivo"},
        // A value or an identifier holding a colon stays in its column.
        CasoLinha{"dois_pontos_no_valor",
                  "Linha: 09  Registro: BRPDE   Campo: 17  Valor: TEL: 5550100      Aviso: Campo contém caracteres não "
                  "permitidos.",
                  9, "BRPDE", "17", "TEL: 5550100", "Aviso", "Campo contém caracteres não permitidos."},
        CasoLinha{"marcas_no_valor",
                  "Linha: 10  Registro: RIO     Campo: 3  Valor: Aviso: Erro:      Erro: Descrição inválida.", 10, "RIO",
                  "3", "Aviso: Erro:", "Erro", "Descrição inválida."},
        CasoLinha{"dois_pontos_no_registro",
                  "Linha: 11  Registro: A:B     Campo: XXXXX Valor: XXXXX      Erro: Registro desconhecido.", 11, "A:B",
                  "", "", "Erro", "Registro desconhecido."},
        // Not a line of the writer: whole in the message, with the kind of the line before.
        CasoLinha{"fora_do_formato", "texto solto: sem marcas", 0, "", "", "", "Aviso", "texto solto: sem marcas"}));

struct CasoSituacao {
  int situacao;
  bool rra;
  const char* comeco;
  bool linhaRra;
};
void PrintTo(const CasoSituacao& c, std::ostream* os) { *os << c.situacao << (c.rra ? "_rra" : ""); }

class Situacao : public testing::TestWithParam<CasoSituacao> {};

TEST_P(Situacao, TellsHowTheRunEnded) {
  const CasoSituacao& c = GetParam();
  const QString texto = RelatorioImportacao::TextoSituacao(c.situacao, c.rra);
  if (*c.comeco)
    EXPECT_TRUE(texto.startsWith(QString::fromUtf8(c.comeco))) << texto.toStdString();
  else
    EXPECT_TRUE(texto.isEmpty()) << texto.toStdString();
  EXPECT_EQ(texto.contains(QStringLiteral("RRA, já existente na base foram duplicados")), c.linhaRra);
  EXPECT_EQ(RelatorioImportacao::SituacaoEmNegrito(c.situacao), c.situacao == 2);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, Situacao,
    testing::Values(CasoSituacao{0, false, "", false}, CasoSituacao{0, true, "Os registros de Rendimentos", true},
                    CasoSituacao{1, true, "A importação foi cancelada pelo usuário.", false},
                    CasoSituacao{2, true, "A importação foi interrompida, pois atingiu 5.000 erros.", true},
                    CasoSituacao{3, false, "Para esse declarante já consta na base", false},
                    CasoSituacao{4, true, "A importação foi cancelada pelo usuário e para esse declarante", false},
                    CasoSituacao{5, false, "A importação foi interrompida pois atingiu 5.000 erros e para", false}));

// What the wizard's summary says of how a run ended: the stop with its reason, and what a run that
// did not end whole left in the declaration, in the user's terms: what of the file's header it
// stored, how many beneficiary lines, and that the lines the declaration held stay.
struct CasoResumo {
  const char* nome;
  int situacao;
  bool nadaGravado;
  bool gravacaoInterrompida;
  const char* texto;
  bool terminado = false;  // the system's request to end
  bool cabecalho = true;   // the header's group was stored
  int linhas = 7;          // beneficiary lines stored
};
void PrintTo(const CasoResumo& c, std::ostream* os) { *os << c.nome; }

class Resumo : public testing::TestWithParam<CasoResumo> {};

TEST_P(Resumo, TellsTheStopAndWhatStayed) {
  const CasoResumo& c = GetParam();
  RelatorioImportacao::Totais t;
  t.situacao = c.situacao;
  t.nadaGravado = c.nadaGravado;
  t.gravacaoInterrompida = c.gravacaoInterrompida;
  t.terminado = c.terminado;
  t.cabecalhoGravado = c.cabecalho;
  // Added, replaced and summed lines all count.
  t.adicionados = c.linhas - c.linhas / 2;
  t.substituidos = c.linhas / 4;
  t.consolidados = c.linhas / 2 - c.linhas / 4;
  EXPECT_EQ(RelatorioImportacao::TextoResumo(t), QString::fromUtf8(c.texto));
}

#define CABECALHO                                                                                                \
  "do cabeçalho do arquivo, o nome, a natureza e a situação especial do declarante, o responsável pelo "            \
  "preenchimento, o responsável perante o CNPJ e a indicação de original ou retificadora com o número do recibo"

INSTANTIATE_TEST_SUITE_P(
    Runs, Resumo,
    testing::Values(
        CasoResumo{"completa", 0, false, false, ""},
        // The health plan's text belongs to the report alone.
        CasoResumo{"plano_de_saude_mantido", 3, false, false, ""},
        CasoResumo{"nada_importado", 0, true, false, "Nenhuma linha do arquivo foi importada."},
        CasoResumo{"limite_sem_gravacao", 2, true, false,
                   "A importação foi interrompida, pois atingiu 5.000 erros.\nNenhuma linha do arquivo foi importada."},
        CasoResumo{"cancelada_na_gravacao", 1, false, true,
                   "A importação foi cancelada pelo usuário.\nAntes da interrupção, esta importação gravou na "
                   "declaração, " CABECALHO ", e 7 linhas de beneficiários. As demais linhas que a declaração já "
                   "continha permanecem nela."},
        // A failure is no stop: under its own sentence, what the run stored and what stays.
        CasoResumo{"falha_na_gravacao", 0, false, true,
                   "Antes da falha, esta importação gravou na declaração, " CABECALHO ", e 7 linhas de "
                   "beneficiários. As demais linhas que a declaração já continha permanecem nela."},
        CasoResumo{"falha_antes_das_linhas", 0, false, true,
                   "Antes da falha, esta importação gravou na declaração, " CABECALHO ", e nenhuma linha de "
                   "beneficiário. As linhas que a declaração já continha permanecem nela.",
                   false, true, 0},
        CasoResumo{"falha_depois_de_uma_linha", 0, false, true,
                   "Antes da falha, esta importação gravou na declaração, " CABECALHO ", e 1 linha de beneficiário. "
                   "As demais linhas que a declaração já continha permanecem nela.",
                   false, true, 1},
        CasoResumo{"falha_antes_do_cabecalho", 0, false, true,
                   "Antes da falha, esta importação não gravou nada na declaração. As linhas que a declaração já "
                   "continha permanecem nela.",
                   false, false, 0},
        CasoResumo{"termino_na_gravacao", 0, false, true,
                   "Antes da interrupção, esta importação gravou na declaração, " CABECALHO ", e 7 linhas de "
                   "beneficiários. As demais linhas que a declaração já continha permanecem nela.",
                   true}),
    [](const testing::TestParamInfo<CasoResumo>& i) { return std::string(i.param.nome); });

// A person declarant's header has no one responsible before a CNPJ: the sentence leaves it out.
TEST(ReportText, WhatAPersonsHeaderGaveNamesNoOneResponsibleBeforeACnpj) {
  RelatorioImportacao::Totais t;
  t.gravacaoInterrompida = true;
  t.cabecalhoGravado = true;
  t.pessoaFisica = true;
  t.adicionados = 1;
  EXPECT_EQ(RelatorioImportacao::TextoGuardado(t),
            QStringLiteral("Antes da falha, esta importação gravou na declaração, do cabeçalho do arquivo, o nome, a "
                           "natureza e a situação especial do declarante, o responsável pelo preenchimento e a "
                           "indicação de original ou retificadora com o número do recibo, e 1 linha de beneficiário. "
                           "As demais linhas que a declaração já continha permanecem nela."));
}

// The report has no failure's sentence above it: it tells what stays itself, and never as a stop.
TEST(ReportText, TellsAFailureWhole) {
  RelatorioImportacao::Totais t;
  t.gravacaoInterrompida = true;
  t.cabecalhoGravado = true;
  t.adicionados = 4;
  t.substituidos = 2;
  t.consolidados = 1;
  EXPECT_EQ(RelatorioImportacao::TextoSituacao(t),
            QStringLiteral("A importação não foi concluída. Antes da falha, esta importação gravou na declaração, "
                           CABECALHO ", e 7 linhas de beneficiários. As demais linhas que a declaração já continha "
                           "permanecem nela."));
  t.erros = 1;
  EXPECT_FALSE(RelatorioImportacao::TextoExplicacao(t).contains(QStringLiteral("interrompida")));
  // The system's request to end is a stop, though the run ends it as a failure.
  t.terminado = true;
  EXPECT_EQ(RelatorioImportacao::TextoSituacao(t),
            QStringLiteral("A importação foi interrompida. Antes da interrupção, esta importação gravou na declaração, "
                           CABECALHO ", e 7 linhas de beneficiários. As demais linhas que a declaração já continha "
                           "permanecem nela."));
  EXPECT_TRUE(RelatorioImportacao::TextoExplicacao(t).contains(QStringLiteral("interrompida")));
}

#undef CABECALHO

TEST(Declarante, PersonAndCompanyFooters) {
  EXPECT_EQ(RelatorioImportacao::TextoDeclarante(QStringLiteral("11144477735"), QStringLiteral("JOSE")),
            QStringLiteral("CPF: 111.444.777-35   Nome: JOSE"));
  EXPECT_EQ(RelatorioImportacao::TextoDeclarante(QStringLiteral("11444777000161"), QStringLiteral("EMPRESA")),
            QStringLiteral("CNPJ: 11.444.777/0001-61   Nome empresarial: EMPRESA"));
}

TEST(Content, OnlyTheCountersTheReportTellsOfAsk) {
  RelatorioImportacao::Totais t;
  t.operadoras = 2;
  t.rraDeclarante = 1;
  t.remessas = 3;
  t.processosFederal = 1;
  EXPECT_FALSE(RelatorioImportacao::TemConteudo(t));
  t.situacao = 1;
  EXPECT_TRUE(RelatorioImportacao::TemConteudo(t));
}

class ReportWithLog : public testing::Test {
 protected:
  QString Log(int achados, const QString& primeira = {}) {
    QByteArray bytes;
    if (!primeira.isEmpty()) bytes += Cp1252::codifica(primeira) + "\r\n";
    for (int i = 0; i < achados; ++i)
      bytes += Cp1252::codifica(QStringLiteral("Linha: %1  Registro: BPFDEC  Campo: 3  Valor: NOME %1      Erro: Nome "
                                               "inválido.")
                                    .arg(i + 10)) +
               "\r\n";
    const QString caminho = m_pasta.filePath(QStringLiteral("dec.log"));
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return caminho;
  }
  QTemporaryDir m_pasta;
};

TEST_F(ReportWithLog, ABigLogComesInBatchesOf500PagesNumberedOn) {
  RelatorioImportacao::Totais t;
  t.erros = 53000;
  TFoRelatoErrosImp2010 r(Log(53000), QStringLiteral("11444777000161"), QStringLiteral("EMPRESA"), t, true);
  int fins = 0;
  r.aoFimDoLote = [&] { ++fins; };
  std::vector<int> lotes;
  std::vector<int> deslocamentos;
  for (int lote = 0; lote < 5 && !r.LogTerminado(); ++lote) {
    relatorio::PaginasRelatorio paginas;
    deslocamentos.push_back(r.DeslocamentoPaginas());
    lotes.push_back(r.Relatorio().prepara(paginas));
    r.ProximasPaginas();
  }
  ASSERT_EQ(lotes.size(), 3u);
  EXPECT_EQ(lotes[0], 500);
  EXPECT_EQ(lotes[1], 500);
  EXPECT_GT(lotes[2], 100);
  EXPECT_EQ(fins, 2);
  EXPECT_EQ(deslocamentos, (std::vector<int>{0, 500, 1000}));
}

TEST_F(ReportWithLog, PrintsTheSummaryAndEveryFindingInItsColumns) {
  RelatorioImportacao::Totais t;
  t.adicionados = 7;
  t.erros = 3;
  t.situacao = 2;
  const QString log = Log(2, QStringLiteral("Linha: 09  Registro: BRPDE   Campo: 17  Valor: TEL: 5550100      Aviso: "
                                            "Campo contém caracteres não permitidos."));
  TFoRelatoErrosImp2010 r(log, QStringLiteral("11444777000161"), QStringLiteral("EMPRESA EXEMPLO"), t, false, {},
                          QDate(2014, 3, 1));
  const QString pdf = m_pasta.filePath(QStringLiteral("relatorio.pdf"));
  QString erro;
  ASSERT_TRUE(relatorio::EscrevePdf(r.Relatorio(), pdf, &erro)) << erro.toStdString();
  const QString texto = TextoPdf(pdf);
  EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de importação - Tolv 2014")));
  EXPECT_TRUE(texto.contains(QStringLiteral("A importação foi interrompida, pois atingiu 5.000 erros.")));
  // The text extraction joins runs of blanks.
  EXPECT_TRUE(texto.simplified().contains(QStringLiteral("CNPJ: 11.444.777/0001-61 Nome empresarial: EMPRESA EXEMPLO")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Data: 01/03/2014")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Página: 1")));
  EXPECT_EQ(texto.count(QStringLiteral("Nome inválido.")), 2);
  // The colon of the value leaves the kind and the message where they belong.
  bool achou = false;
  for (const QString& linha : texto.split(u'\n')) {
    if (!linha.contains(QStringLiteral("TEL: 5550100"))) continue;
    achou = true;
    const QStringList partes = linha.simplified().split(u' ');
    EXPECT_TRUE(linha.contains(QRegularExpression(QStringLiteral("TEL: 5550100\\s+Aviso\\s+Campo contém"))))
        << linha.toStdString();
    EXPECT_EQ(partes.value(0), QStringLiteral("9"));
  }
  EXPECT_TRUE(achou);
}

// The summary with every counter and the longest situation, and findings over two pages, as a
// printer and a PDF file have them: every text at its font's size and within its box there.
TEST_F(ReportWithLog, TextsKeepTheirSizeAndBoxesOnPaper) {
  RelatorioImportacao::Totais t;
  for (int* contador : {&t.operadoras, &t.titularesDependentesAdicionados, &t.titularesDependentesRejeitados, &t.fundos,
                        &t.processosTrabalho, &t.processosFederal, &t.processosEstadual, &t.rraDeclarante,
                        &t.rraProcesso, &t.remessas, &t.adicionados, &t.substituidos, &t.consolidados,
                        &t.beneficiariosRejeitados, &t.registrosRejeitados})
    *contador = 123456;
  t.erros = 5000;
  t.avisos = 4999;
  t.situacao = 5;
  t.rraDuplicado = true;
  const QString log = Log(60, QStringLiteral("Linha: 09  Registro: BRPDE   Campo: 17  Valor: TEL: 5550100      Aviso: "
                                             "Campo contém caracteres não permitidos."));
  TFoRelatoErrosImp2010 r(log, QStringLiteral("11444777000161"), QStringLiteral("EMPRESA EXEMPLO"), t, false, {},
                          QDate(2014, 3, 1));
  relatorio::PaginasRelatorio paginas;
  ASSERT_GE(r.Relatorio().preparaTudo(paginas), 2);
  ConferenciaImpressao::Confere(paginas, QStringLiteral("importação"));
}

// The longest a header, a footer and a row may get: a log's path of 255 characters, a company
// name of 150, and values of 250, one in words and one an unbroken run of digits. Each prints
// whole, within its box, at its font's size (the footer's no smaller than 7 points) on the page
// record, a printer and a PDF.
TEST_F(ReportWithLog, LongestNameAndValuesStayWhole) {
  const QString nome = TextoLongo(QStringLiteral("WAGNER MOHAMMED HOWARD MÜLLER "), 150);
  const QString palavras = TextoLongo(QStringLiteral("AVENIDA DAS NAÇÕES UNIDAS "), 250);
  const QString digitos = TextoLongo(QStringLiteral("1234567890"), 250);
  const QString achado = QStringLiteral("Linha: %1  Registro: BPJDEC  Campo: 4  Valor: %2      Erro: Valor inválido.");
  QString pasta = m_pasta.path();
  while (pasta.size() < 247) pasta += QStringLiteral("/Declaracoes de anos anteriores");
  pasta = pasta.left(246) + u'x';
  ASSERT_TRUE(QDir().mkpath(pasta));
  const QString log = pasta + QStringLiteral("/dec.log");
  ASSERT_TRUE(QFile::rename(
      Log(40, achado.arg(7).arg(palavras) + QStringLiteral("\r\n") + achado.arg(8).arg(digitos)), log));
  RelatorioImportacao::Totais t;
  t.erros = 42;
  TFoRelatoErrosImp2010 r(log, QStringLiteral("11444777000161"), nome, t, false, {}, QDate(2014, 3, 1));
  relatorio::PaginasRelatorio paginas;
  ASSERT_GE(r.Relatorio().preparaTudo(paginas), 2);
  ConferenciaImpressao::Confere(paginas, QStringLiteral("importação, dados extremos"));

  const QString declarante = RelatorioImportacao::TextoDeclarante(QStringLiteral("11444777000161"), nome);
  int rodapes = 0;
  int cabecalhos = 0;
  QStringList valores;
  for (int p = 1; p <= paginas.quantidade(); ++p) {
    const relatorio::PaginaRelatorio pagina = paginas.pagina(p);
    for (const relatorio::ItemPagina& item : pagina.itens()) {
      if (item.tipo != relatorio::ItemPagina::Tipo::Texto) continue;
      if (item.texto == palavras || item.texto == digitos) valores << item.texto;
      if (item.texto == log) ++cabecalhos;
      if (item.texto != declarante) continue;
      ++rodapes;
      EXPECT_GE(pagina.recursos()->fonte(item.recurso).pointSizeF(), 7.0);
    }
  }
  EXPECT_EQ(log.size(), 255);
  EXPECT_EQ(cabecalhos, paginas.quantidade());
  EXPECT_EQ(rodapes, paginas.quantidade());
  EXPECT_EQ(valores, (QStringList{palavras, digitos}));
}

// A log the report knows is not whole is never presented as the list of findings: one the run
// could not write whole (its reason, with the longest path, fits the opening text's box on paper),
// and one the report cannot read to its end.
TEST_F(ReportWithLog, ALogThatIsNotWholeIsSaidToBeSo) {
  QString pasta = m_pasta.path();
  while (pasta.size() < 247) pasta += QStringLiteral("/Declaracoes de anos anteriores");
  pasta = pasta.left(246) + u'x';
  ASSERT_TRUE(QDir().mkpath(pasta));
  const QString log = pasta + QStringLiteral("/dec.log");
  ASSERT_TRUE(QFile::rename(Log(3), log));
  RelatorioImportacao::Totais t;
  t.erros = 16;
  t.nadaGravado = true;
  t.falhaLog = QStringLiteral("Não foi possível gravar o arquivo %1: não há espaço livre no disco.").arg(log);
  {
    TFoRelatoErrosImp2010 r(log, QStringLiteral("11444777000161"), QStringLiteral("EMPRESA"), t, false, {},
                            QDate(2014, 3, 1));
    relatorio::PaginasRelatorio paginas;
    ASSERT_GE(r.Relatorio().preparaTudo(paginas), 1);
    ConferenciaImpressao::Confere(paginas, QStringLiteral("importação, registro incompleto"));
    QString texto;
    const relatorio::PaginaRelatorio primeira = paginas.pagina(1);
    for (const relatorio::ItemPagina& item : primeira.itens()) texto += item.texto + u'\n';
    EXPECT_TRUE(texto.contains(QStringLiteral("A lista abaixo está incompleta: "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(t.falhaLog)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Abaixo estão listadas"))) << texto.toStdString();
    EXPECT_FALSE(r.FalhaLeitura());
  }
  // A folder where the log should be: nothing can be read of it.
  t.falhaLog.clear();
  const QString pastaLog = m_pasta.filePath(QStringLiteral("pasta.log"));
  ASSERT_TRUE(QDir().mkpath(pastaLog));
  TFoRelatoErrosImp2010 r(pastaLog, QStringLiteral("11444777000161"), QStringLiteral("EMPRESA"), t, false, {},
                          QDate(2014, 3, 1));
  const QString pdf = m_pasta.filePath(QStringLiteral("relatorio.pdf"));
  QString erro;
  ASSERT_TRUE(relatorio::EscrevePdf(r.Relatorio(), pdf, &erro)) << erro.toStdString();
  EXPECT_TRUE(r.FalhaLeitura());
  EXPECT_TRUE(TextoPdf(pdf).simplified().contains(
      QStringLiteral("Não foi possível ler o arquivo %1 até o fim: a lista acima está incompleta.").arg(pastaLog)));
}

// A link planted where the findings log lies (its folder is every user's) is not read through: the
// report never shows the file it leads to, and says its list cannot be read.
TEST_F(ReportWithLog, ALinkInPlaceOfTheLogIsNotReadThrough) {
  const QString alheio = m_pasta.filePath(QStringLiteral("alheio.txt"));
  {
    QFile f(alheio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Linha: 99  Registro: SEGREDO  Campo: 1  Valor: SENHA      Erro: segredo do usuario.\r\n");
  }
  const QString log = m_pasta.filePath(QStringLiteral("dec.log"));
  ASSERT_TRUE(QFile::link(alheio, log));
  RelatorioImportacao::Totais t;
  t.erros = 1;
  TFoRelatoErrosImp2010 r(log, QStringLiteral("11444777000161"), QStringLiteral("EMPRESA"), t, false, {},
                          QDate(2014, 3, 1));
  const QString pdf = m_pasta.filePath(QStringLiteral("relatorio.pdf"));
  QString erro;
  ASSERT_TRUE(relatorio::EscrevePdf(r.Relatorio(), pdf, &erro)) << erro.toStdString();
  EXPECT_TRUE(r.FalhaLeitura());
  const QString texto = TextoPdf(pdf);
  EXPECT_FALSE(texto.contains(QStringLiteral("SEGREDO"))) << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("segredo do usuario"))) << texto.toStdString();
}

}  // namespace

}  // namespace relatorio_importacao_testes
