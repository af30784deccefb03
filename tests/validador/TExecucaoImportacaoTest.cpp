#include <QFile>
#include <QThread>

#include <vector>

#include <gtest/gtest.h>

#include "ImportacaoTeste.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "validador/TCampoFactory.h"
#include "validador/TImportacao.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_execucao_importacao_testes {

namespace {

using namespace importacao_teste;
using Fim = TExecucaoImportacao::Fim;

// A company with a collective health plan, accumulated income of its own, a beneficiary line and
// complementary information of that beneficiary and of one the declaration does not hold.
QStringList SecoesCompletas() {
  return QStringList{kCabecalho, kRespo,
                     QStringLiteral("DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|N|N|S|N|N||"),
                     QStringLiteral("IDREC|0561|"), QStringLiteral("BPFDEC|12345678909|MARIA SOUZA||"),
                     Mensal(QStringLiteral("RTRT"), {QStringLiteral("100000")}), QStringLiteral("RRA|1|||||"),
                     QStringLiteral("IDREC|1889|"), QStringLiteral("BPFRRA|11144477735|JOSE DA SILVA|PENSAO||"),
                     Mensal(QStringLiteral("RTRT"), {QStringLiteral("100000")}),
                     // Twelve months: an item has no thirteenth.
                     QStringLiteral("QTMESES|120") + QString(12, u'|'), QStringLiteral("PSE|"),
                     QStringLiteral("OPSE|11222333000181|OPERADORA SAUDE LTDA|123455|"),
                     QStringLiteral("TPSE|12345678909|MARIA SOUZA|100000|"),
                     QStringLiteral("DTPSE|98765432100|20000101|JOAO SOUZA|03|50000|"),
                     QStringLiteral("INF|12345678909|TEXTO COMPLEMENTAR|"), QStringLiteral("INF|98765432100|SEM LINHA|"),
                     QStringLiteral("FIMTOLV|")};
}

using Import = ComImportacao;

TEST_F(Import, NewDeclarationStoredWithItsSummariesAndIndexRow) {
  EXPECT_EQ(Importa(Declaracao(Beneficiarios(3))), Fim::Concluido);
  EXPECT_FALSE(Dados().Falhou);
  EXPECT_FALSE(Dados().Interrompido);
  EXPECT_EQ(Dados().Contagem.BeneficiariosAdicionados, 3);
  EXPECT_EQ(Dados().Contagem.Erros, 0);
  EXPECT_EQ(Linhas(), 3);
  EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(VL_RENDIME_JAN) FROM TOLV_ITENS")), QStringLiteral("6"));
  // The summaries are rebuilt from the stored lines.
  EXPECT_NE(Valor(QStringLiteral("SELECT COUNT(*) FROM RESUMOS")), QStringLiteral("0"));
  EXPECT_EQ(Valor(QStringLiteral("SELECT ARQUIVO FROM TOLVS WHERE NR_PF_PJ = '114447770001'"), QStringLiteral("Tolv.FDB")),
            kBanco);
  // Nothing to tell: the log is gone.
  EXPECT_FALSE(QFile::exists(CaminhoLog()));
}

TEST_F(Import, SectionsCountedAsStoredAndNotStoredTwice) {
  ASSERT_EQ(Importa(SecoesCompletas()), Fim::Concluido);
  const TArquivoDados::Contadores primeira = Dados().Contagem;
  EXPECT_EQ(primeira.Operadoras, 1);
  EXPECT_EQ(primeira.TitularesAdicionados, 1);
  EXPECT_EQ(primeira.DependentesAdicionados, 1);
  EXPECT_EQ(primeira.RraDeclarante, 1);
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_PS_TITULAR")), QStringLiteral("1"));
  // The complementary information of a beneficiary the declaration does not hold is refused alone.
  EXPECT_EQ(Dados().Contagem.Erros, 1) << analise_teste::LinhasLog(CaminhoLog()).join(u'\n').toStdString();
  EXPECT_FALSE(RelatorioImportacao::TotaisDe(Dados()).rraDuplicado);

  // The same file again: the operator, found stored, is counted as its line was imported; its
  // holder is refused with its dependant and nothing of them is counted; the line is kept as
  // stored; the accumulated income is stored again, with its warning.
  ASSERT_EQ(Importa(SecoesCompletas()), Fim::Concluido);
  const TArquivoDados::Contadores& segunda = Dados().Contagem;
  EXPECT_EQ(segunda.Operadoras, 1);
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_PS_OPERADORA")), QStringLiteral("1"));
  EXPECT_EQ(segunda.TitularesAdicionados, 0);
  EXPECT_EQ(segunda.DependentesAdicionados, 0);
  EXPECT_EQ(segunda.TitularesRejeitados, 1);
  EXPECT_EQ(segunda.BeneficiariosAdicionados + segunda.BeneficiariosSubstituidos + segunda.BeneficiariosConsolidados, 0);
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_PS_TITULAR")), QStringLiteral("1"));
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_PS_DEPENDENTE")), QStringLiteral("1"));
  EXPECT_EQ(Linhas(), 1);
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RRA_ITEM")), QStringLiteral("2"));
  const RelatorioImportacao::Totais totais = RelatorioImportacao::TotaisDe(Dados());
  EXPECT_TRUE(totais.rraDuplicado);
  EXPECT_EQ(totais.situacao, 3);
  EXPECT_TRUE(RelatorioImportacao::TextoSituacao(totais.situacao, totais.rraDuplicado)
                  .contains(QStringLiteral("já existente na base foram duplicados")));
  EXPECT_TRUE(analise_teste::LinhasLog(CaminhoLog()).join(u'\n').contains(
      QStringLiteral("Existe um registro equivalente e está sendo inserido outro")));
}

// A second import of the same beneficiaries with other amounts: what each answer stores.
struct CasoConflito {
  const char* nome;
  uint8_t decisao;  // 0: no question asked (the stored line is kept)
  bool todos;       // the answer given once for every later conflict
  const char* janeiro;
  int perguntas;
  int substituidos;
  int consolidados;
};
void PrintTo(const CasoConflito& c, std::ostream* os) { *os << c.nome; }

class Conflict : public ComImportacao, public testing::WithParamInterface<CasoConflito> {};

TEST_P(Conflict, EachDuplicateAsksOrFollowsTheRememberedChoice) {
  const CasoConflito& c = GetParam();
  ASSERT_EQ(Importa(Declaracao(Beneficiarios(3))), Fim::Concluido);
  int perguntas = 0;
  QStringList textos;
  const auto preparo = [&](TSessaoImportacao& s) {
    if (!c.decisao) return;
    s.Dados().DecideConflitoBeneficiario = [&](TTolvItem&, TTolvItem& importada, uint8_t& escolhaTodos, TTolvItem&) {
      ++perguntas;
      textos << QString::number(importada.GetTributaveis().GetRendimento(1).GetValorMonetario().dezMilesimos());
      importada.SetAcao(c.decisao);
      if (c.todos) escolhaTodos = c.decisao;
    };
  };
  ASSERT_EQ(Importa(Declaracao(Beneficiarios(3, 0, 10)), preparo), Fim::Concluido);
  EXPECT_EQ(perguntas, c.perguntas);
  // The question shows the imported line's own amounts.
  if (c.perguntas > 0) {
    EXPECT_EQ(textos.front(), QStringLiteral("100000"));
  }
  EXPECT_EQ(Linhas(), 3);
  EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(VL_RENDIME_JAN) FROM TOLV_ITENS")), QString::fromLatin1(c.janeiro));
  EXPECT_EQ(Dados().Contagem.BeneficiariosSubstituidos, c.substituidos);
  EXPECT_EQ(Dados().Contagem.BeneficiariosConsolidados, c.consolidados);
  EXPECT_EQ(Dados().Contagem.BeneficiariosAdicionados, 0);
}

INSTANTIATE_TEST_SUITE_P(
    ImportDecisions, Conflict,
    testing::Values(CasoConflito{"sem_pergunta", 0, false, "6", 0, 0, 0},
                    CasoConflito{"mantem", TTolvItem::kMantem, false, "6", 3, 0, 0},
                    CasoConflito{"substitui", TTolvItem::kSubstitui, false, "60", 3, 3, 0},
                    CasoConflito{"soma", TTolvItem::kSoma, false, "66", 3, 0, 3},
                    CasoConflito{"soma_para_todos", TTolvItem::kSoma, true, "66", 1, 0, 3},
                    CasoConflito{"mantem_para_todos", TTolvItem::kMantem, true, "6", 1, 0, 0}));

TEST_F(Import, FiveThousandErrorsStopAtTheNextLineAndImportNothing) {
  QStringList corpo{QStringLiteral("IDREC|0561|")};
  for (int i = 0; i < 5100; ++i) corpo << Mensal(QStringLiteral("RTRT"), {QStringLiteral("100")});
  EXPECT_EQ(Importa(Declaracao(corpo)), Fim::Interrompido);
  EXPECT_TRUE(Dados().Interrompido);
  EXPECT_EQ(Dados().MotivoInterrupcao, TArquivoDados::kLimiteErros);
  EXPECT_EQ(Dados().SituacaoImportacao(), 2);
  EXPECT_EQ(Dados().Contagem.Erros, 5001);
  const QStringList log = analise_teste::LinhasLog(CaminhoLog());
  ASSERT_EQ(log.size(), 5001);
  // The 5,000th error is on line 5,004: the limit is found as line 5,005 begins.
  EXPECT_EQ(log.back(), QStringLiteral("Linha: 5005  Registro: XXXXX   Campo: XXXXX Valor: XXXXX      Erro: A importação "
                                       "foi interrompida, pois atingiu 5.000 erros."));
  EXPECT_FALSE(BancoExiste());
  EXPECT_EQ(RelatorioImportacao::TextoSituacao(2, false),
            QStringLiteral("A importação foi interrompida, pois atingiu 5.000 erros."));
  // Nothing stored: the report and the summary say so, never that the other lines were imported.
  const RelatorioImportacao::Totais totais = RelatorioImportacao::TotaisDe(Dados());
  EXPECT_EQ(RelatorioImportacao::TextoSituacao(totais),
            QStringLiteral("A importação foi interrompida, pois atingiu 5.000 erros.\nNenhuma linha do arquivo foi "
                           "importada."));
  EXPECT_FALSE(RelatorioImportacao::TextoExplicacao(totais).contains(QStringLiteral("As demais linhas")));
}

TEST_F(Import, AFileWithoutItsTrailerImportsNothingAndSaysSo) {
  EXPECT_EQ(Importa(QStringList{kCabecalho, kRespo, kDecpj} + Beneficiarios(2)), Fim::Falhou);
  EXPECT_FALSE(BancoExiste());
  const RelatorioImportacao::Totais totais = RelatorioImportacao::TotaisDe(Dados());
  EXPECT_TRUE(totais.nadaGravado);
  EXPECT_EQ(RelatorioImportacao::TextoGravacao(totais), QStringLiteral("Nenhuma linha do arquivo foi importada."));
  const QString explicacao = RelatorioImportacao::TextoExplicacao(totais);
  EXPECT_TRUE(explicacao.contains(QStringLiteral("Nenhuma linha do arquivo foi importada."))) << explicacao.toStdString();
  EXPECT_FALSE(explicacao.contains(QStringLiteral("As demais linhas")));
}

// A line longer than any record is one rejected line, and the lines around it are imported; the
// storing pass reads nothing after the trailer the analysis accepted.
TEST_F(Import, LongLineIsOneRejectedLineAndReadingEndsAtTheTrailer) {
  const QString longa = QStringLiteral("BPFDEC|") + Cpf(90) + u'|' + QString(4 * TCampoFactory::TamanhoMaximoLinha(), u'N') +
                        QStringLiteral("||");
  QStringList linhas = Declaracao(QStringList{longa} + Beneficiarios(3));
  const int trailer = int(linhas.size());
  linhas << longa << QStringLiteral("XPTO|") << Beneficiarios(1, 5);
  ASSERT_EQ(Importa(linhas), Fim::Concluido);
  EXPECT_EQ(Linhas(), 3);
  EXPECT_EQ(Dados().Contagem.RegistrosRejeitados, 1);
  EXPECT_EQ(Dados().Contagem.Erros, 1);
  EXPECT_EQ(Dados().LinhaAtual(), trailer);
}

TEST_F(Import, CancelDuringTheAnalysisForgetsItsFindingsAndImportsNothing) {
  QStringList corpo = Beneficiarios(2000);
  corpo << QStringLiteral("BPFDEC|123|NOME INVALIDO 1||");
  const auto fim = Importa(Declaracao(corpo), [](TSessaoImportacao& s) {
    TExecucaoImportacao& e = s.Execucao();
    s.Dados().SetProcessaEventos([&e] {
      if (e.GetFase() == TExecucaoImportacao::Fase::Analise) e.Cancela();
    });
    // The events are processed once 50 ms went by.
    QThread::msleep(60);
  });
  EXPECT_EQ(fim, Fim::Interrompido);
  EXPECT_EQ(Dados().SituacaoImportacao(), 1);
  EXPECT_EQ(Dados().Contagem.Erros, 0);
  EXPECT_TRUE(analise_teste::LinhasLog(CaminhoLog()).isEmpty());
  EXPECT_FALSE(BancoExiste());
}

// Cancelar while the import stores: a new declaration leaves nothing; one that existed keeps whole
// lines, counted, with its summaries marked out of date for the opening to rebuild.
class CancelDuringTheImport : public ComImportacao, public testing::WithParamInterface<bool> {};

TEST_P(CancelDuringTheImport, KeepsWholeLinesOnlyInADeclarationThatExisted) {
  const bool existente = GetParam();
  if (existente) {
    ASSERT_EQ(Importa(Declaracao(Beneficiarios(2, 10000))), Fim::Concluido);
  }
  const auto fim = Importa(Declaracao(Beneficiarios(3000)), [](TSessaoImportacao& s) {
    TExecucaoImportacao& e = s.Execucao();
    s.Dados().SetProcessaEventos([&e] {
      if (e.GetFase() == TExecucaoImportacao::Fase::Importacao) e.Cancela();
      QThread::msleep(60);
    });
  });
  EXPECT_EQ(fim, Fim::Interrompido);
  EXPECT_EQ(Dados().SituacaoImportacao(), 1);
  const RelatorioImportacao::Totais totais = RelatorioImportacao::TotaisDe(Dados());
  if (!existente) {
    EXPECT_FALSE(BancoExiste());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TOLVS"), QStringLiteral("Tolv.FDB")), QStringLiteral("0"));
    EXPECT_EQ(Dados().Contagem.BeneficiariosAdicionados, 0);
    EXPECT_TRUE(totais.nadaGravado);
    EXPECT_FALSE(ImportacaoInacabada::Marcada(kCnpj + QStringLiteral("2013")));
    return;
  }
  const int linhas = Linhas() - 2;
  EXPECT_GT(linhas, 0);
  EXPECT_LT(linhas, 3000);
  EXPECT_EQ(Dados().Contagem.BeneficiariosAdicionados, linhas);
  EXPECT_TRUE(totais.gravacaoInterrompida);
  // The lines this run stored, and the earlier ones kept: never read as an empty declaration.
  EXPECT_EQ(RelatorioImportacao::TextoSituacao(totais),
            QStringLiteral("A importação foi cancelada pelo usuário.\nAntes da interrupção, esta importação gravou na "
                           "declaração, do cabeçalho do arquivo, o nome, a natureza e a situação especial do "
                           "declarante, o responsável pelo preenchimento, o responsável perante o CNPJ e a indicação de "
                           "original ou retificadora com o número do recibo, e %1 linhas de beneficiários. As demais linhas que a declaração já "
                           "continha permanecem nela.")
                .arg(linhas));
  EXPECT_EQ(Valor(QStringLiteral("SELECT MIN(OK) FROM RESUMOS")), QStringLiteral("0"));
  // Every stored line has both of its series: none was stored half.
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TOLV_ITENS WHERE VL_RETIDO_JAN = 0 OR VL_RENDIME_JAN = 0")),
            QStringLiteral("0"));
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TOLV_ITENS WHERE VL_RETIDO_JAN * 10 <> VL_RENDIME_JAN")),
            QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Declarations, CancelDuringTheImport, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Existing" : "New"; });

// Files that are no declaration, or that break the reader: a clear end, nothing stored.
struct CasoHostil {
  const char* nome;
  std::function<QByteArray()> bytes;
};
void PrintTo(const CasoHostil& c, std::ostream* os) { *os << c.nome; }

class HostileFile : public ComImportacao, public testing::WithParamInterface<CasoHostil> {};

TEST_P(HostileFile, EndsWithAMessageAndStoresNothing) {
  analise_teste::GravaArquivo(Arquivo(), GetParam().bytes());
  EXPECT_NE(ImportaArquivo(Arquivo()), Fim::Concluido);
  EXPECT_TRUE(Dados().Falhou || Dados().Interrompido);
  EXPECT_FALSE(BancoExiste());
  // Told either in the run's message or in the findings.
  EXPECT_TRUE(!m_sessao->Execucao().Erro().isEmpty() || Dados().Contagem.Erros > 0);
}

QByteArray Texto(const QStringList& linhas) {
  return Cp1252::codifica(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, HostileFile,
    testing::Values(CasoHostil{"vazio", [] { return QByteArray(); }},
                    CasoHostil{"binario",
                               [] {
                                 QByteArray b(300000, '\0');
                                 for (qsizetype i = 0; i < b.size(); ++i) b[i] = char((int64_t(i) * 7919 + 13) % 256);
                                 return b;
                               }},
                    CasoHostil{"nul_no_cabecalho",
                               [] {
                                 QByteArray b = Texto(Declaracao(Beneficiarios(2)));
                                 b[b.indexOf("RESPO") + 9] = '\0';
                                 return b;
                               }},
                    CasoHostil{"linha_de_50_mb", [] {
                                 return kCabecalho.toLatin1() + QByteArray(50 * 1024 * 1024, 'A');
                               }}));

TEST_F(Import, Utf8AccentedNamesAreFindingsNeverGarbledText) {
  const QStringList linhas = Declaracao({QStringLiteral("IDREC|0561|"),
                                         QStringLiteral("BPFDEC|12345678909|JOSÉ DA CONCEIÇÃO||"),
                                         Mensal(QStringLiteral("RTRT"), {QStringLiteral("100")}),
                                         QStringLiteral("BPFDEC|98765432100|ÊNIO ÚRSULA||"),
                                         Mensal(QStringLiteral("RTRT"), {QStringLiteral("100")}),
                                         QStringLiteral("BPFDEC|11144477735|ANA SOUZA||"),
                                         Mensal(QStringLiteral("RTRT"), {QStringLiteral("100")})});
  analise_teste::GravaArquivo(Arquivo(), (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
  ASSERT_EQ(ImportaArquivo(Arquivo()), Fim::Concluido);
  EXPECT_EQ(Dados().Contagem.BeneficiariosRejeitados, 2);
  EXPECT_EQ(Linhas(), 1);
  EXPECT_EQ(Valor(QStringLiteral("SELECT NM_NM_EMPR FROM TOLV_ITENS")), QStringLiteral("ANA SOUZA"));
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM BENEFICIARIOS WHERE NM_NM_EMPR LIKE '%Ã%'")), QStringLiteral("0"));
}

// The file under the passes: gone before the import pass, or cut during it.
enum class Mudanca { Some, Encurta };
void PrintTo(Mudanca m, std::ostream* os) { *os << (m == Mudanca::Some ? "some" : "encurta"); }

class FileChanges : public ComImportacao, public testing::WithParamInterface<Mudanca> {};

TEST_P(FileChanges, FailsAndLeavesNoHalfImportedDeclaration) {
  const QString arquivo = Arquivo();
  const Mudanca mudanca = GetParam();
  bool feito = false;
  // Large enough that the import reader reads it in more than one block.
  const auto fim = Importa(Declaracao(Beneficiarios(25000)), [&](TSessaoImportacao& s) {
    TExecucaoImportacao& e = s.Execucao();
    TArquivoDados& d = s.Dados();
    d.SetProcessaEventos([&, arquivo] {
      if (feito) return;
      // The analysis ends by processing the events once more.
      if (mudanca == Mudanca::Some && e.GetFase() == TExecucaoImportacao::Fase::Analise && d.Concluido) {
        feito = QFile::remove(arquivo);
      } else if (mudanca == Mudanca::Encurta && e.GetFase() == TExecucaoImportacao::Fase::Importacao) {
        QFile f(arquivo);
        feito = f.resize(f.size() / 2);
      }
    });
  });
  ASSERT_TRUE(feito);
  EXPECT_EQ(fim, Fim::Falhou);
  EXPECT_TRUE(Dados().Falhou);
  EXPECT_EQ(RelatorioImportacao::TextoGravacao(RelatorioImportacao::TotaisDe(Dados())),
            QStringLiteral("Nenhuma linha do arquivo foi importada."));
  EXPECT_EQ(Dados().Contagem.BeneficiariosAdicionados, 0);
  EXPECT_FALSE(BancoExiste());
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TOLVS WHERE NR_PF_PJ = '114447770001'"), QStringLiteral("Tolv.FDB")),
            QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Modifications, FileChanges, testing::Values(Mudanca::Some, Mudanca::Encurta));

// A line the database refuses, as a full disk would.
void FalhaNaLinha(const PastaProgramaTemp& pasta, const QString& base, const QString& banco = kBanco) {
  pasta.roda(banco, QStringLiteral("CREATE EXCEPTION TESTE_FALHA 'falha de teste';\n"
                                    "SET TERM ^ ;\n"
                                    "CREATE TRIGGER TESTE_FALHA_ITEM FOR TOLV_ITENS BEFORE INSERT AS BEGIN\n"
                                    "  IF (NEW.E_NR_PF_PJ = '%1') THEN EXCEPTION TESTE_FALHA;\n"
                                    "END^\n"
                                    "SET TERM ; ^")
                                 .arg(base));
}

TEST_F(Import, DatabaseRefusalOfANewDeclarationLeavesNothing) {
  m_pasta.copiaBanco(QStringLiteral("TOLV2014PD.FDB"), QStringLiteral("MODELO_FALHO.FDB"));
  FalhaNaLinha(m_pasta, QStringLiteral("100000002"), QStringLiteral("MODELO_FALHO.FDB"));
  // The template itself refuses the line: a new declaration is made from it.
  ASSERT_TRUE(QFile::remove(m_pasta.dados() + QStringLiteral("/TOLV2014PD.FDB")));
  ASSERT_TRUE(QFile::rename(m_pasta.dados() + QStringLiteral("/MODELO_FALHO.FDB"),
                            m_pasta.dados() + QStringLiteral("/TOLV2014PD.FDB")));
  EXPECT_EQ(Importa(Declaracao(Beneficiarios(5))), Fim::Falhou);
  EXPECT_TRUE(m_sessao->Execucao().Erro().contains(QStringLiteral("falha de teste")));
  EXPECT_FALSE(m_caixa.chamadas().empty());
  EXPECT_EQ(Dados().Contagem.BeneficiariosAdicionados, 0);
  EXPECT_FALSE(BancoExiste());
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TOLVS"), QStringLiteral("Tolv.FDB")), QStringLiteral("0"));
}

// The failure's own text says what failed; what stays (the header the file gives, committed first,
// the lines stored, the lines the declaration held) is the summary's to say, once.
TEST_F(Import, DatabaseRefusalInAnExistingDeclarationKeepsWhatWasCommittedAndCountsIt) {
  ASSERT_EQ(Importa(Declaracao(Beneficiarios(2))), Fim::Concluido);
  TColecao::FechaConexoes();
  FalhaNaLinha(m_pasta, QStringLiteral("100000004"));
  EXPECT_EQ(Importa(Declaracao(Beneficiarios(5, 2))), Fim::Falhou);
  const QString erro = m_sessao->Execucao().Erro();
  EXPECT_TRUE(erro.startsWith(QStringLiteral("A importação não pôde ser concluída: "))) << erro.toStdString();
  EXPECT_FALSE(erro.contains(QStringLiteral("permanece"))) << erro.toStdString();
  // Nothing of this pass was committed before the refusal but the header.
  EXPECT_EQ(RelatorioImportacao::TextoResumo(RelatorioImportacao::TotaisDe(Dados())),
            QStringLiteral("Antes da falha, esta importação gravou na declaração, do cabeçalho do arquivo, o nome, a "
                           "natureza e a situação especial do declarante, o responsável pelo preenchimento, o "
                           "responsável perante o CNPJ e a indicação de original ou retificadora com o número do recibo, e nenhuma linha de "
                           "beneficiário. As linhas que a declaração já continha permanecem nela."));
  EXPECT_EQ(Linhas(), 2);
  EXPECT_EQ(Dados().Contagem.BeneficiariosAdicionados, 0);
}

// A refusal after some commits: the lines committed stay, and the summary counts them.
TEST_F(Import, DatabaseRefusalAfterCommitsCountsTheLinesThatStay) {
  ASSERT_EQ(Importa(Declaracao(Beneficiarios(2))), Fim::Concluido);
  TColecao::FechaConexoes();
  FalhaNaLinha(m_pasta, QStringLiteral("100000022"));
  // A commit every five groups.
  EXPECT_EQ(Importa(Declaracao(Beneficiarios(30, 2)),
                    [](TSessaoImportacao& s) { s.Execucao().Driver().LimiteObjetos = 4; }),
            Fim::Falhou);
  const int gravadas = Linhas() - 2;
  ASSERT_GT(gravadas, 1);
  ASSERT_LE(gravadas, 20);
  EXPECT_EQ(Dados().Contagem.BeneficiariosAdicionados, gravadas);
  const QString resumo = RelatorioImportacao::TextoResumo(RelatorioImportacao::TotaisDe(Dados()));
  EXPECT_TRUE(resumo.contains(QStringLiteral(", e %1 linhas de beneficiários. As demais linhas que a declaração já "
                                             "continha permanecem nela.")
                                  .arg(gravadas)))
      << resumo.toStdString();
}

// The run's failures reach the sink its caller gives, once and as errors, and no box opens.
std::function<void(TSessaoImportacao&)> GravaAvisos(std::vector<Aviso>& avisos) {
  return [&avisos](TSessaoImportacao& sessao) {
    sessao.Dados().SetMostraAviso([&avisos](const Aviso& aviso) {
      avisos.push_back(aviso);
      return RespostaAviso::Nenhum;
    });
  };
}

TEST_F(Import, AnotherEstablishmentsDeclarationIsRefusedThroughTheCallersSink) {
  ASSERT_EQ(Importa(Declaracao(Beneficiarios(1))), Fim::Concluido);
  TColecao::FechaConexoes();
  m_caixa.limpa();
  QStringList filial = Declaracao(Beneficiarios(1));
  filial[2] = QString(kDecpj).replace(kCnpj, QStringLiteral("11444777000242"));
  std::vector<Aviso> avisos;
  EXPECT_EQ(Importa(filial, GravaAvisos(avisos)), Fim::Falhou);
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_EQ(avisos[0].via, Aviso::Via::Tipo);
  EXPECT_EQ(avisos[0].tipo, TipoAviso::Erro);
  EXPECT_FALSE(avisos[0].texto.isEmpty());
  EXPECT_EQ(avisos[0].texto, m_sessao->Execucao().Erro());
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

TEST_F(Import, DatabaseRefusalIsHandedToTheCallersSinkOnce) {
  ASSERT_EQ(Importa(Declaracao(Beneficiarios(2))), Fim::Concluido);
  TColecao::FechaConexoes();
  FalhaNaLinha(m_pasta, QStringLiteral("100000004"));
  m_caixa.limpa();
  std::vector<Aviso> avisos;
  EXPECT_EQ(Importa(Declaracao(Beneficiarios(5, 2)), GravaAvisos(avisos)), Fim::Falhou);
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_EQ(avisos[0].via, Aviso::Via::Tipo);
  EXPECT_EQ(avisos[0].tipo, TipoAviso::Erro);
  EXPECT_EQ(avisos[0].texto, m_sessao->Execucao().Erro());
  EXPECT_TRUE(avisos[0].texto.contains(QStringLiteral("falha de teste")));
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

}  // namespace

}  // namespace t_execucao_importacao_testes
