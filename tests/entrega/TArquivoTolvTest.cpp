// The writing as the wizard drives it: result codes and their failure paths, what is left on
// disk after each, the hooks, and the file as its readers see it.

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include <unistd.h>

#include "DiscoCheio.h"
#include "GravacaoTeste.h"
#include "entrega/IDestinoBytes.h"
#include "nucleo/colecoes/ColunasMeses.h"
#include "nucleo/configuracao/CabecalhoDeclaracao.h"
#include "nucleo/valores/NumeroRecibo.h"
#include "nucleo/valores/UtilTexto.h"
#include "plataforma/integridade/EnvelopeTolv.h"
#include "plataforma/integridade/Integridade.h"
#include "plataforma/sistema/Durabilidade.h"
#include "suporte/DiscoLimitado.h"
#include "suporte/LogCapturado.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_arquivo_tolv_testes {

namespace {

using gravacao_teste::Caso;
using gravacao_teste::WithStorage;

// A company's declaration with two lines: a person of 0561 and a company of 1708.
const char* const kDeclaracao = R"(
UPDATE OR INSERT INTO TOLVS (TOLV_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, IN_NATUREZADECLAR, RESP_NO_CNPJ,
  RESP_PF, NM_RESP, ED_DDD, ED_TELEFONE, ED_RAMAL, ED_FAX, ED_EMAIL)
VALUES (1, '2', '114447770001', '2013', 'Padaria Pão D''Água Ltda', 0, '111444777', '222333444', 'Maria',
  '61', '33334444', '', '', 'maria@padaria.com.br') MATCHING (TOLV_DK);
INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, VL_RENDIME_JAN,
  VL_RETIDO_JAN) VALUES (1, 1, '0561', '1', '012345678', 'Ana Lúcia Prates', 1000.00, 12.34);
INSERT INTO ISENTOS (E_TOLV_ITEM_DK, VL_ANUAL_OUTRO, VL_ANUAL_DESCOUTRO) VALUES (1, 10.00, 'Prêmio');
INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, VL_RENDIME_JAN)
VALUES (2, 1, '1708', '2', '112223330001', 'Serviços Técnicos S/A', 500.00);
)";

class FileWriting : public WithStorage {
 protected:
  void SetUp() override {
    PreparaCopia(QStringLiteral("entrega_gravacao"),
                 Caso{QStringLiteral("11444777000161"), QStringLiteral("2013"), QStringLiteral("O"), QString(),
                      QStringLiteral("SP"), 0},
                 QString::fromUtf8(kDeclaracao));
  }

  // The file of an earlier writing and its text copy, that a failed rewrite must leave alone.
  PedidoGravacao ComArquivoAnterior() {
    PedidoGravacao p = Pedido();
    m_anterior = ArquivoDeclaracao::TrocaExtensao(p.Arquivo, "DEC");
    EXPECT_TRUE(escreve(m_anterior, "anterior"));
    EXPECT_TRUE(escreve(ArquivoDeclaracao::TrocaExtensao(p.Arquivo, "TXT"), "texto anterior"));
    m_arquivo.GetGanchos().ConfirmaSobrescrita = [](const QString&) { return true; };
    m_dataAntes = m_tolv.GetDataGeracao();
    return p;
  }
  void AnteriorIntacto() {
    EXPECT_EQ(conteudo(m_anterior), "anterior");
    EXPECT_EQ(conteudo(ArquivoDeclaracao::TrocaExtensao(m_anterior, "TXT")), "texto anterior");
    const QString pasta = QFileInfo(m_anterior).absolutePath();
    EXPECT_EQ(Arquivos(pasta).size(), 2) << Arquivos(pasta).join(", ").toStdString();
    EXPECT_EQ(m_tolv.GetDataGeracao(), m_dataAntes);
  }

  QString m_anterior;
  QDateTime m_dataAntes;
};

TEST_F(FileWriting, WritesWithTheOfficialUpperCaseNameUpdatingTheGenerationDate) {
  PedidoGravacao p = Pedido();
  ASSERT_TRUE(p.Arquivo.endsWith(".dec"));
  const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
  const ResultadoGravacao r = m_arquivo.GravaArquivo(p, m_tolv);
  ASSERT_TRUE(r.Gravada()) << r.Codigo() << r.falha.toStdString();
  EXPECT_EQ(QFileInfo(p.Arquivo).fileName(), "11444777000161-TOLV-2014-2013-ORIGI-NORMAL.DEC");
  EXPECT_EQ(Arquivos(QFileInfo(p.Arquivo).absolutePath()), QStringList{QFileInfo(p.Arquivo).fileName()});
  EXPECT_GE(m_tolv.GetDataGeracao(), antes);

  // Its readers: the envelope's digest and control value cover the records exactly, and the
  // header reader finds the control value.
  EnvelopeTolv envelope;
  ASSERT_EQ(envelope.Abrir(1, p.Arquivo), 0);
  const QByteArray arquivo = conteudo(p.Arquivo);
  const QByteArray registros = arquivo.left(arquivo.size() - envelope.GetTamanhoEnvelope());
  EXPECT_TRUE(registros.endsWith("FIMTOLV|\r\n"));
  EXPECT_EQ(envelope.ValorB64("hash_arquivo"), QCryptographicHash::hash(registros, QCryptographicHash::Md5));
  EXPECT_EQ(envelope.ValorB64("hash_arquivo"), CalculaMD5Arquivo(p.Arquivo, envelope.GetTamanhoEnvelope()));
  const QString controle = envelope.Valor("controle_bvd").value_or(QString());
  EXPECT_EQ(controle, TextoCrc(~CalculaCrcTexto(registros, 0xFFFFFFFFu)));
  TCabecalhoDeclaracao cabecalho;
  QString resultado;
  LeCabecalhoDeclaracao(cabecalho, p.Arquivo, resultado);
  EXPECT_EQ(resultado, "OK");
  EXPECT_EQ(cabecalho.ni, "11444777000161");
  EXPECT_EQ(cabecalho.recibo, controle + TNumeroRecibo::CalculaDVRecibo(controle));
}

TEST_F(FileWriting, SameDeclarationGivesTheSameBytesWhateverReportWasPrinted) {
  PedidoGravacao p = Pedido();
  p.CopiaTexto = true;
  ASSERT_TRUE(m_arquivo.GravaArquivo(p, m_tolv).Gravada());
  const QByteArray primeira = conteudo(p.Arquivo);
  EXPECT_TRUE(primeira.contains("RESPO|22233344405|MARIA|61|33334444|||MARIA@PADARIA.COM.BR|\r\n"));

  // Written again: no print kind reaches the file's texts.
  m_arquivo.GetGanchos().ConfirmaSobrescrita = [](const QString&) { return true; };
  ASSERT_TRUE(m_arquivo.GravaArquivo(p, m_tolv).Gravada());
  EXPECT_EQ(conteudo(p.Arquivo), primeira);

  // The text copy is the file without its envelope.
  EnvelopeTolv envelope;
  ASSERT_EQ(envelope.Abrir(1, p.Arquivo), 0);
  EXPECT_EQ(conteudo(ArquivoDeclaracao::TrocaExtensao(p.Arquivo, "TXT")),
            primeira.left(primeira.size() - envelope.GetTamanhoEnvelope()));
}

TEST_F(FileWriting, ReceiptBesideTheFilePreventsRewriting) {
  PedidoGravacao p = ComArquivoAnterior();
  // Written by others: any letter case.
  ASSERT_TRUE(escreve(ArquivoDeclaracao::TrocaExtensao(m_anterior, "rec"), "recibo"));
  EXPECT_EQ(m_arquivo.GravaArquivo(p, m_tolv).Codigo(), 100);
  EXPECT_EQ(conteudo(m_anterior), "anterior");
}

TEST_F(FileWriting, ReceiptInTheDefaultFolderPreventsWritingToAnotherFolder) {
  QDir().mkpath(ArquivoDeclaracao::PastaPadrao(m_tolv));
  ASSERT_TRUE(escreve(ArquivoDeclaracao::PastaPadrao(m_tolv) + ArquivoDeclaracao::Nome(m_tolv, "REC"), "recibo"));
  PedidoGravacao p = Pedido(m_pasta.caminho() + "/outra");
  EXPECT_EQ(m_arquivo.GravaArquivo(p, m_tolv).Codigo(), 100);
  EXPECT_TRUE(Arquivos(m_pasta.caminho() + "/outra").isEmpty());
  EXPECT_TRUE(m_arquivo.ExisteRecibo(m_tolv));
}

TEST_F(FileWriting, DisketteIsNeverSearched) {
  QTemporaryDir disquete;
  UnidadesFalsas unidades({Unidade{Casa(), TipoUnidade::Fixa, "casa", true},
                           Unidade{disquete.path(), TipoUnidade::Disquete, "a", true}});
  QDir().mkpath(ArquivoDeclaracao::PastaPadrao(m_tolv, disquete.path()));
  ASSERT_TRUE(escreve(ArquivoDeclaracao::PastaPadrao(m_tolv, disquete.path()) + ArquivoDeclaracao::Nome(m_tolv, "REC"), "r"));
  EXPECT_FALSE(m_arquivo.ExisteRecibo(m_tolv, disquete.path()));
  PedidoGravacao p = Pedido();
  p.Unidade = disquete.path();
  EXPECT_TRUE(m_arquivo.GravaArquivo(p, m_tolv).Gravada());
}

struct CasoEspaco {
  int64_t livre;
  bool passa;
};
class FreeSpace : public testing::TestWithParam<CasoEspaco> {};
TEST_P(FreeSpace, ReservesAnother730BytesPerItemAndTheLargerQuotient) {
  EXPECT_EQ(TArquivoTolv::EspacoSuficiente(GetParam().livre, 10), GetParam().passa);
}
INSTANTIATE_TEST_SUITE_P(Limits, FreeSpace,
                         testing::Values(CasoEspaco{102400 + 730 * 11, true}, CasoEspaco{102400 + 730 * 11 - 1, false},
                                         CasoEspaco{102400 + 730 * 10, false}, CasoEspaco{0, false},
                                         CasoEspaco{-1, false}, CasoEspaco{int64_t(1) << 40, true}));

TEST_F(FileWriting, LackOfSpaceOnTheDataVolumeOrOnTheDestination) {
  PedidoGravacao p = ComArquivoAnterior();
  const QString dados = m_pasta.dados();
  for (bool destinoCheio : {false, true}) {
    m_arquivo.DefineEspacoLivre([&](const QString& pasta) -> int64_t {
      const bool ehDados = pasta == dados;
      return ehDados != destinoCheio ? 1000 : int64_t(1) << 40;
    });
    EXPECT_EQ(m_arquivo.GravaArquivo(p, m_tolv).Codigo(), 99) << destinoCheio;
    AnteriorIntacto();
  }
}

TEST_F(FileWriting, OverwriteRefusedOrNotAskedLeavesThePreviousFileAndShowsNothing) {
  for (bool pergunta : {true, false}) {
    PedidoGravacao p = ComArquivoAnterior();
    QStringList perguntas;
    m_arquivo.GetGanchos().ConfirmaSobrescrita = nullptr;
    if (pergunta)
      m_arquivo.GetGanchos().ConfirmaSobrescrita = [&](const QString& texto) {
        perguntas << texto;
        return false;
      };
    EXPECT_EQ(m_arquivo.GravaArquivo(p, m_tolv).situacao, ResultadoGravacao::Situacao::Cancelada);
    EXPECT_EQ(perguntas,
              pergunta ? QStringList{"Esta declaração já foi gravada, deseja sobrescrevê-la?"} : QStringList());
    EXPECT_TRUE(m_caixa.chamadas().empty());
    AnteriorIntacto();
  }
}

TEST_F(FileWriting, CancelAmidTheBeneficiariesLeavesThePreviousFile) {
  PedidoGravacao p = ComArquivoAnterior();
  p.CopiaTexto = true;
  int perguntas = 0;
  m_arquivo.GetGanchos().Cancelado = [&] { return ++perguntas > 4; };
  EXPECT_EQ(m_arquivo.GravaArquivo(p, m_tolv).situacao, ResultadoGravacao::Situacao::Cancelada);
  EXPECT_GT(perguntas, 4);
  AnteriorIntacto();
}

TEST_F(FileWriting, MissingFolderDoesNotCreateTheFile) {
  PedidoGravacao p = Pedido();
  p.Arquivo = m_pasta.caminho() + "/nao/existe/" + ArquivoDeclaracao::Nome(m_tolv);
  EXPECT_EQ(m_arquivo.GravaArquivo(p, m_tolv).Codigo(), 233);
  EXPECT_FALSE(QFileInfo::exists(m_pasta.caminho() + "/nao"));
}

// Takes a few bytes, then the rest goes to a disk that is full.
class DestinoQueEnche : public IDestinoBytes {
 public:
  explicit DestinoQueEnche(QFileDevice& arquivo) : m_arquivo(arquivo) {}
  bool Grava(const char* dados, qint64 tamanho) override {
    const qint64 cabe = std::clamp<qint64>(40 - m_arquivo.size(), 0, tamanho);
    if (m_arquivo.write(dados, cabe) != cabe) return false;
    return m_cheio.Grava(dados + cabe, tamanho - cabe);
  }
  bool Conclui() override { return m_arquivo.flush() && m_cheio.Conclui(); }
  QString Erro() const override { return m_cheio.Erro(); }

 private:
  QFileDevice& m_arquivo;
  disco_cheio::Destino m_cheio;
};

TEST_F(FileWriting, FullDiskIsAFailureWithoutAHalfWrittenFile) {
  if (const QString falta = disco_cheio::Falta(); !falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
  PedidoGravacao p = ComArquivoAnterior();
  m_arquivo.GetGanchos().Destino = [](QFileDevice& f) { return std::make_unique<DestinoQueEnche>(f); };
  const ResultadoGravacao r = m_arquivo.GravaArquivo(p, m_tolv);
  EXPECT_TRUE(r.Falhou());
  EXPECT_EQ(r.Codigo(), 0);
  // The system's reason in the user's words, never its English.
  EXPECT_EQ(r.falha, QStringLiteral("Não foi possível gravar a declaração.\nException class name = EInOutError\nException "
                                    "message = Não foi possível gravar o "
                                    "arquivo da declaração: não há espaço livre no disco\n\nEntre em contato com o "
                                    "Brenvald \ne informe a mensagem acima."));
  AnteriorIntacto();
}

// The text copy cannot be written: the disk of the folder is full once the file is (the earlier
// file and copy, and the new file, take it whole). The file is written and told written; the copy
// an earlier writing left stays byte for byte, nothing half-made is left beside it, and the process's
// log says why the copy was not written.
TEST_F(FileWriting, ATextCopyThatCannotBeWrittenLeavesTheEarlierOneByteForByte) {
  // What this declaration's file takes, from a writing elsewhere: its records and envelope stay
  // within the pages its records take, so that the disk is full before the copy.
  PedidoGravacao medida = Pedido(m_pasta.caminho() + QStringLiteral("/medida"));
  medida.CopiaTexto = true;
  ASSERT_TRUE(m_arquivo.GravaArquivo(medida, m_tolv).Gravada());
  const qint64 arquivo = QFileInfo(ArquivoDeclaracao::TrocaExtensao(medida.Arquivo, "DEC")).size();
  const qint64 texto = QFileInfo(ArquivoDeclaracao::TrocaExtensao(medida.Arquivo, "TXT")).size();
  // What the disk takes of a file: its whole pages.
  const auto ocupa = [pagina = qint64(::sysconf(_SC_PAGESIZE))](qint64 bytes) {
    return (bytes + pagina - 1) / pagina * pagina;
  };
  ASSERT_EQ(ocupa(arquivo), ocupa(texto));

  const QByteArray anterior = "DEC anterior\r\n", textoAnterior = "TOLV|texto anterior|\r\nFIMTOLV|\r\n";
  const QString pasta = m_pasta.caminho() + QStringLiteral("/cheio");
  ASSERT_TRUE(QDir().mkpath(pasta));
  const DiscoLimitado disco(pasta, ocupa(anterior.size()) + ocupa(textoAnterior.size()) + ocupa(arquivo));
  if (!disco.Pulo().isEmpty()) GTEST_SKIP() << disco.Pulo().toStdString();
  PedidoGravacao p = Pedido(pasta);
  const QString dec = ArquivoDeclaracao::TrocaExtensao(p.Arquivo, "DEC");
  const QString txt = ArquivoDeclaracao::TrocaExtensao(p.Arquivo, "TXT");
  ASSERT_TRUE(escreve(dec, anterior));
  ASSERT_TRUE(escreve(txt, textoAnterior));
  m_arquivo.GetGanchos().ConfirmaSobrescrita = [](const QString&) { return true; };
  p.CopiaTexto = true;
  // The room the writer asks for beforehand is an estimate: the disk is found full as it is written.
  m_arquivo.DefineEspacoLivre([](const QString&) { return int64_t(1) << 40; });

  const LogCapturado log;
  const ResultadoGravacao r = m_arquivo.GravaArquivo(p, m_tolv);
  ASSERT_TRUE(r.Gravada()) << r.Codigo() << r.falha.toStdString();
  EXPECT_EQ(conteudo(txt), textoAnterior);
  EXPECT_EQ(conteudo(dec).size(), arquivo);
  EXPECT_EQ(Arquivos(pasta), QStringList({QFileInfo(dec).fileName(), QFileInfo(txt).fileName()}));
  const QString aviso = QStringLiteral("Cópia em texto não gravada: %1: não há espaço livre no disco").arg(txt);
  EXPECT_EQ(std::count(LogCapturado::Linhas().begin(), LogCapturado::Linhas().end(), aviso), 1)
      << QStringList(LogCapturado::Linhas().begin(), LogCapturado::Linhas().end()).join(u'\n').toStdString();
}

TEST_F(FileWriting, RefusedEnvelopeIsAWritingFailure) {
  PedidoGravacao p = ComArquivoAnterior();
  p.Uf = QStringLiteral("S");
  const ResultadoGravacao r = m_arquivo.GravaArquivo(p, m_tolv);
  EXPECT_TRUE(r.Falhou());
  EXPECT_TRUE(r.falha.contains(QStringLiteral("Atributo \u201Cuf\u201D inválido"))) << r.falha.toStdString();
  AnteriorIntacto();
}

struct CasoTextoInvalido {
  const char* sql;
  const char* registro;
  const char* campo;
};

class InvalidText : public FileWriting, public testing::WithParamInterface<CasoTextoInvalido> {};

TEST_P(InvalidText, FailsNamingRecordAndField) {
  Roda(QString::fromUtf8(GetParam().sql));
  PedidoGravacao p = ComArquivoAnterior();
  const ResultadoGravacao r = m_arquivo.GravaArquivo(p, m_tolv);
  EXPECT_TRUE(r.Falhou());
  const QString mensagem = r.falha;
  EXPECT_TRUE(mensagem.contains(QStringLiteral("\"%1\" do registro %2").arg(GetParam().campo, GetParam().registro)))
      << mensagem.toStdString();
  AnteriorIntacto();
}

INSTANTIATE_TEST_SUITE_P(
    Fields, InvalidText,
    testing::Values(
        CasoTextoInvalido{"UPDATE BENEFICIARIOS SET NM_NM_EMPR = 'Ana|Prates' WHERE NR_PF_PJ = '012345678'", "BPFDEC",
                          "Nome"},
        CasoTextoInvalido{"UPDATE ISENTOS SET VL_ANUAL_DESCOUTRO = 'Prêmio' || ASCII_CHAR(10) || 'x'", "RIO",
                          "Descrição_de_rendimentos_isentos_-_outros"},
        CasoTextoInvalido{"UPDATE TOLVS SET ED_EMAIL = 'a|b@c'", "RESPO", "E-mail"},
        CasoTextoInvalido{"UPDATE TOLVS SET NM_NM_EMPR = 'Pão' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Ltda'", "DECPJ",
                          "Nome_Empresarial"},
        CasoTextoInvalido{"UPDATE TOLVS SET IN_ADM_FC = 1;"
                          "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) "
                          "VALUES (2, '2', '556667770001', 'Fundo|B', 0)",
                          "FCI", "Nome_Empresarial"},
        CasoTextoInvalido{"UPDATE TOLVS SET IN_ADVOGADO = 1;"
                          "INSERT INTO FONTES (FONTE_DK, NR_PF_PJ, IN_TIPO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO, "
                          "TIPO_PROCESSO) VALUES (2, '123', 1, '1', '333444555', 'Dr.' || ASCII_CHAR(10) || 'Ávila', '1');"
                          "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ) "
                          "VALUES (3, 2, '0561', '1', '012345678')",
                          "PROC", "Nome_do_advogado/_Nome_empresarial_do_escritório_de_advocacia"},
        CasoTextoInvalido{"INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA) "
                          "VALUES (1, '1', '012345678', 'Pensão' || ASCII_CHAR(13) || 'alimentícia')",
                          "BPFRRA", "Natureza do RRA"},
        CasoTextoInvalido{"UPDATE TOLVS SET IN_PLANOSAUDE = 1;"
                          "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, NM_NM_EMPR_CV) "
                          "VALUES ('2', '998887770001', 'Saúde|Ouro', 'SAUDE|OURO');"
                          "INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_NR_PF_PJ) VALUES (1, '998887770001')",
                          "OPSE", "Nome empresarial"},
        CasoTextoInvalido{"UPDATE TOLVS SET IN_PLANOSAUDE = 1;"
                          "INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_NR_PF_PJ) VALUES (1, '998887770001');"
                          "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_NR_PF_PJ) VALUES (1, 1, '012345678');"
                          "INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME) "
                          "VALUES (1, 1, 'Júlia' || ASCII_CHAR(10) || 'Prates')",
                          "DTPSE", "Nome"},
        CasoTextoInvalido{"UPDATE TOLVS SET IN_REMESSA = 'S';"
                          "INSERT INTO TB_REMESSA (TREM_ID, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME, "
                          "TREM_LOGRADOURO) VALUES (1, 586, '2', 'Acme', 'Main' || ASCII_CHAR(10) || 'Street')",
                          "BRPDE", "Logradouro"},
        CasoTextoInvalido{"UPDATE TOLVS SET IN_REMESSA = 'S';"
                          "INSERT INTO TB_REMESSA (TREM_ID, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME) "
                          "VALUES (1, 586, '1', 'Jean|Arc')",
                          "BRPDE", "Nome/Nome empresarial"},
        CasoTextoInvalido{"UPDATE TOLVS SET IN_REMESSA = 'S';"
                          "INSERT INTO TB_REMESSA (TREM_ID, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME) "
                          "VALUES (1, 586, '2', 'Acme');"
                          "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO) "
                          "VALUES (1, 1, '2013-01-01', '04|3')",
                          "VRPDE", "Código_de_receita"},
        // The complementary text keeps its own rule for line breaks, not for the separator.
        CasoTextoInvalido{"INSERT INTO COMPROVANTES_PF (NR_PF, INFO_COMPL) "
                          "VALUES ('012345678', 'Linha um' || ASCII_CHAR(10) || 'a|b')",
                          "INF", "Informação_complementar"}));

// The reserved area's total tax has fifteen digits of cents: 9.999.999.999.999,99 at most. A line
// withholds 99.999.999.999,99 a month at most (1.299.999.999.999,87 in its thirteen months), so seven
// fit and eight do not. A total past the fifteen digits is never cut to them: the writing fails,
// naming it and the limit, before any record reaches the file, and nothing is put in place. The
// total is what the file adds up: the tax of every section, and only of what is written.
struct CasoImpostoTotal {
  const char* nome;
  int linhasNoMaximo;       // lines withholding the most in each of their thirteen months
  const char* retidoMeses;  // one more line's tax withheld: January onwards, in reais
  bool suspenso;            // the first line withholds as much again under suspended exigibility
  const char* area;         // positions 27 to 41 of the reserved area; null: refused
  const char* total;        // the total the refusal names
  const char* mais = "";    // more of the declaration
};
void PrintTo(const CasoImpostoTotal& c, std::ostream* os) { *os << c.nome; }

// The file itself, counting the bytes it is handed.
class DestinoContado : public IDestinoBytes {
 public:
  DestinoContado(QFileDevice& arquivo, qint64& bytes) : m_arquivo(arquivo), m_bytes(bytes) {}
  bool Grava(const char* dados, qint64 tamanho) override {
    m_bytes += tamanho;
    return m_arquivo.Grava(dados, tamanho);
  }
  bool Conclui() override { return m_arquivo.Conclui(); }
  QString Erro() const override { return m_arquivo.Erro(); }

 private:
  DestinoArquivo m_arquivo;
  qint64& m_bytes;
};

class TotalTax : public FileWriting, public testing::WithParamInterface<CasoImpostoTotal> {
 protected:
  // A person's line of code 0561 withholding those amounts, from January on.
  static QString Linha(int i, const QStringList& meses) {
    QStringList colunas, valores;
    for (qsizetype m = 0; m < meses.size(); ++m) {
      colunas << QStringLiteral("VL_RETIDO_") + QLatin1String(kSufixosMeses[size_t(m)]);
      valores << meses[m];
    }
    return QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                          "NM_NM_EMPR, %1) VALUES (%2, 1, '0561', '1', '%3', 'RETIDO %4', %5)")
        .arg(colunas.join(u','))
        .arg(10 + i)
        .arg(200000000 + i)
        .arg(QChar(u'A' + i))
        .arg(valores.join(u','));
  }
};

TEST_P(TotalTax, FitsItsFifteenDigitsOrStopsTheWriting) {
  const CasoImpostoTotal& caso = GetParam();
  QStringList sql{QStringLiteral("UPDATE TOLV_ITENS SET VL_RETIDO_JAN = 0")};
  for (int i = 0; i < caso.linhasNoMaximo; ++i) sql << Linha(i, QStringList(13, QStringLiteral("99999999999.99")));
  if (*caso.retidoMeses) sql << Linha(caso.linhasNoMaximo, QString::fromLatin1(caso.retidoMeses).split(u','));
  if (caso.suspenso) {
    QStringList colunas;
    for (const char* mes : kSufixosMeses) colunas << QStringLiteral("VL_RETIDO_") + QLatin1String(mes);
    sql << QStringLiteral("INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK, %1) VALUES (10, %2)")
               .arg(colunas.join(u','), QStringList(13, QStringLiteral("99999999999.99")).join(u','));
  }
  if (*caso.mais) sql << QString::fromUtf8(caso.mais);
  Roda(sql.join(QStringLiteral(";\n")));
  PedidoGravacao p = ComArquivoAnterior();
  qint64 entregues = 0;
  m_arquivo.GetGanchos().Destino = [&entregues](QFileDevice& f) {
    return std::make_unique<DestinoContado>(f, entregues);
  };
  const ResultadoGravacao r = m_arquivo.GravaArquivo(p, m_tolv);
  if (caso.area) {
    ASSERT_TRUE(r.Gravada()) << r.falha.toStdString();
    EXPECT_GT(entregues, 0);
    EnvelopeTolv envelope;
    ASSERT_EQ(envelope.Abrir(1, p.Arquivo), 0);
    EXPECT_EQ(envelope.ValorB64("area_reservada").value_or(QByteArray()).mid(26, 15), QByteArray(caso.area));
    return;
  }
  EXPECT_TRUE(r.Falhou());
  EXPECT_EQ(r.falha, QStringLiteral("A declaração não pode ser gravada: o total do imposto retido na declaração, %1, passa "
                                    "de 9.999.999.999.999,99, o maior total que o arquivo da declaração comporta. "
                                    "Corrija os valores do imposto e grave a declaração novamente.")
                         .arg(QLatin1String(caso.total)));
  EXPECT_EQ(entregues, 0) << "refused once the records were written";
  AnteriorIntacto();
}

INSTANTIATE_TEST_SUITE_P(
    Limits, TotalTax,
    testing::Values(
        // Nine months at the most and 0,99: the last cent the positions hold.
        CasoImpostoTotal{"UpToTheLastCent",
                         7,
                         "99999999999.99,99999999999.99,99999999999.99,99999999999.99,99999999999.99,"
                         "99999999999.99,99999999999.99,99999999999.99,99999999999.99,0.99",
                         false, "999999999999999", nullptr},
        CasoImpostoTotal{"OneCentMore",
                         7,
                         "99999999999.99,99999999999.99,99999999999.99,99999999999.99,99999999999.99,"
                         "99999999999.99,99999999999.99,99999999999.99,99999999999.99,0.99,0.01",
                         false, nullptr, "10.000.000.000.000,00"},
        CasoImpostoTotal{"EightLinesAtTheMost", 8, "", false, nullptr, "10.399.999.999.998,96"},
        // The tax under suspended exigibility counts in the same total.
        CasoImpostoTotal{"SuspendedTaxCounts", 7, "", true, nullptr, "10.399.999.999.998,96"},
        // So do the tax of a payment abroad and of an accumulated income.
        CasoImpostoTotal{"TaxAbroadCounts", 7, "", false, nullptr, "10.000.000.000.000,00",
                         "UPDATE TOLVS SET IN_REMESSA = 'S';"
                         "INSERT INTO TB_REMESSA (TREM_ID, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME) "
                         "VALUES (1, 586, '2', 'Acme');"
                         "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, TVRE_VL_IRRF) "
                         "VALUES (1, 1, '2013-01-01', '0473', 900000000000.91)"},
        CasoImpostoTotal{"AccumulatedIncomeTaxCounts", 7, "", false, nullptr, "10.000.000.000.000,00",
                         "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, VL_RENDIME_JAN, VL_RETIDO_JAN) "
                         "VALUES (1, '1', '012345678', 900000000000.91, 900000000000.91)"},
        // A line under a code the year does not have is not written: its tax is no part of the total.
        CasoImpostoTotal{"UnwrittenLinesDoNotCount", 8, "", false, "909999999999909", nullptr,
                         "UPDATE TOLV_ITENS SET TRIB_TRIBU = '9999' WHERE TOLV_ITEM_DK = 17"}),
    [](const testing::TestParamInfo<CasoImpostoTotal>& info) { return std::string(info.param.nome); });

// What the writer tells as written is on the disk first: for the file and then its text copy, the
// data under its temporary name, the rename and the folder's entry, all through the durability
// seam and before the answer; in the folder the user chose, also when a link leads there. A
// cancelled writing puts nothing in place.
struct CasoDisco {
  const char* nome;
  bool copiaTexto;
  bool anterior;  // over the file of an earlier writing and its text copy
  bool porLink;   // the folder chosen is a link to the user's folder
  bool cancela;
};
void PrintTo(const CasoDisco& c, std::ostream* os) { *os << c.nome; }

class WrittenOnTheDisk : public FileWriting, public testing::WithParamInterface<CasoDisco> {};

TEST_P(WrittenOnTheDisk, DataRenameAndFolderOfEachFileBeforeItIsToldWritten) {
  const CasoDisco& caso = GetParam();
  const QString real = m_pasta.caminho() + QStringLiteral("/Declaracoes");
  ASSERT_TRUE(QDir().mkpath(real));
  QString escolhida = real;
  if (caso.porLink) {
    escolhida = m_pasta.caminho() + QStringLiteral("/atalho");
    ASSERT_TRUE(QFile::link(real, escolhida));
  }
  PedidoGravacao p = Pedido(escolhida);
  p.Arquivo = ArquivoDeclaracao::TrocaExtensao(p.Arquivo, "DEC");
  if (caso.anterior) {
    ASSERT_TRUE(escreve(p.Arquivo, "anterior"));
    ASSERT_TRUE(escreve(ArquivoDeclaracao::TrocaExtensao(p.Arquivo, "TXT"), "texto anterior"));
    m_arquivo.GetGanchos().ConfirmaSobrescrita = [](const QString&) { return true; };
  }
  p.CopiaTexto = caso.copiaTexto;
  if (caso.cancela) m_arquivo.GetGanchos().Cancelado = [] { return true; };

  std::vector<std::pair<Durabilidade::Evento, QString>> eventos;
  Durabilidade::DefineObservador([&eventos](Durabilidade::Evento e, const QString& c) { eventos.emplace_back(e, c); });
  const ResultadoGravacao r = m_arquivo.GravaArquivo(p, m_tolv);
  Durabilidade::DefineObservador({});

  const QString pasta = QFileInfo(real).canonicalFilePath();
  if (caso.cancela) {
    EXPECT_EQ(r.situacao, ResultadoGravacao::Situacao::Cancelada);
    EXPECT_TRUE(eventos.empty());
    return;
  }
  ASSERT_TRUE(r.Gravada()) << r.falha.toStdString();
  std::vector<QString> nomes{ArquivoDeclaracao::Nome(m_tolv)};
  if (caso.copiaTexto) nomes.push_back(ArquivoDeclaracao::Nome(m_tolv, QStringLiteral("TXT")));
  std::string vistos;
  for (const auto& [e, c] : eventos) vistos += std::to_string(int(e)) + ' ' + c.toStdString() + '\n';
  ASSERT_EQ(eventos.size(), 3 * nomes.size()) << vistos;
  for (size_t i = 0; i < nomes.size(); ++i) {
    const auto& [dados, temporario] = eventos[3 * i];
    EXPECT_EQ(dados, Durabilidade::Evento::ArquivoSincronizado) << i;
    EXPECT_TRUE(temporario.startsWith(pasta + QStringLiteral("/.") + nomes[i] + u'.')) << temporario.toStdString();
    EXPECT_FALSE(QFileInfo::exists(temporario)) << temporario.toStdString();
    EXPECT_EQ(eventos[3 * i + 1], std::make_pair(Durabilidade::Evento::ArquivoSubstituido, pasta + u'/' + nomes[i]));
    EXPECT_EQ(eventos[3 * i + 2], std::make_pair(Durabilidade::Evento::PastaSincronizada, pasta));
  }
  // The user finds them where the user chose, and only them.
  QStringList esperados(nomes.begin(), nomes.end());
  esperados.sort();
  EXPECT_EQ(Arquivos(escolhida), esperados);
  EXPECT_NE(conteudo(p.Arquivo), "anterior");
}

INSTANTIATE_TEST_SUITE_P(
    Writings, WrittenOnTheDisk,
    testing::Values(CasoDisco{"FileAlone", false, false, false, false}, CasoDisco{"WithTextCopy", true, false, false, false},
                    CasoDisco{"OverAnEarlierFileAndCopy", true, true, false, false},
                    CasoDisco{"FolderThroughALink", true, false, true, false},
                    CasoDisco{"CancelledPutsNothingInPlace", true, true, false, true}),
    [](const testing::TestParamInfo<CasoDisco>& info) { return std::string(info.param.nome); });

TEST_F(FileWriting, ProgressUpToTheMaximumOfTheCounts) {
  std::vector<std::pair<int64_t, int64_t>> passos;
  m_arquivo.GetGanchos().Progresso = [&](int64_t posicao, int64_t maximo) { passos.emplace_back(posicao, maximo); };
  PedidoGravacao p = Pedido();
  ASSERT_TRUE(m_arquivo.GravaArquivo(p, m_tolv).Gravada());
  ASSERT_FALSE(passos.empty());
  // Two lines: one step a beneficiary, the last call at the maximum.
  EXPECT_EQ(passos.back(), std::make_pair(int64_t(2), int64_t(2)));
  for (const auto& [posicao, maximo] : passos) EXPECT_LE(posicao, maximo);
}

}  // namespace

}  // namespace t_arquivo_tolv_testes
