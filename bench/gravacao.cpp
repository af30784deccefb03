// The declaration file of a large declaration: 500,000 generated lines (a fixed seed) written by
// the writer, against the bare rate of the same rows fetched straight through the engine's OO API
// (the writer's own statement of the lines) and formatted into the same bytes, in alternating
// rounds, on a database with the user's forced writes. TOLV_RODADAS_BANCADA sets the rounds.
// Prints figures only.

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "ApiDireta.h"
#include "Bancada.h"
#include "entrega/ArquivoDeclaracao.h"
#include "entrega/TArquivoTolv.h"
#include "entrega/TBlocoBeneficiariosDeclarante.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/Cnpj.h"
#include "nucleo/valores/Cpf.h"
#include "nucleo/valores/UtilTexto.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Servicos.h"
#include "plataforma/sistema/Cp1252.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/CaminhosConstrucao.h"
#include "suporte/InicioProcesso.h"

using Firebird::FbException;
using Firebird::IMessageMetadata;
using Firebird::IResultSet;
using Firebird::IStatement;
using Firebird::ThrowStatusWrapper;
using bancada::kCnpj;
using bancada::MemoriaKb;
using bancada::Segundos;
using bancada::ZeraPico;

namespace {

constexpr int kLinhas = 500000;
constexpr unsigned kSemente = 20140228;

// The declaration: the header row and the lines, inserted bare and committed in batches.
void Gera(const QString& arquivo) {
  ApiDireta api(arquivo);
  ThrowStatusWrapper& st = api.st;
  // UPDATE OR INSERT ... MATCHING keeps a single header row with key 1 whatever the database
  // already holds.
  const char* cabecalho =
      "UPDATE OR INSERT INTO TOLVS (TOLV_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, IN_NATUREZADECLAR, "
      "RESP_NO_CNPJ, RESP_PF, NM_RESP, ED_DDD, ED_TELEFONE, ED_EMAIL) VALUES (1, '2', '114447770001', '2013', "
      "'Empresa de Teste Ltda', 0, '111444777', '111444777', 'Responsavel', '61', '33334444', 'a@b.com') "
      "MATCHING (TOLV_DK)";
  api.att->execute(&st, api.tra, 0, cabecalho, 3, nullptr, nullptr, nullptr, nullptr);

  auto prepara = [&](const QByteArray& sql) {
    // Dialect 3, with metadata fetched at prepare, so the input messages can be built right after.
    return api.att->prepare(&st, api.tra, 0, sql.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
  };
  // marcas(n) yields n ", ?" markers. The line statement takes 39 of them for three series of
  // thirteen values, filled below at positions 5 to 43, so the count has to match the columns
  // ColunasSerie produces.
  auto marcas = [](int n) { return QByteArray(", ?").repeated(n); };
  IStatement* linha = prepara("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                              "NM_NM_EMPR" + ColunasSerie("VL_RENDIME") + ColunasSerie("VL_DEDUCAO_PO") +
                              ColunasSerie("VL_RETIDO") +
                              ") VALUES (?, 1, ?, ?, ?, ?" + marcas(39) + ")");
  IStatement* judicial = prepara("INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK" + ColunasSerie("VL_RENDIME") +
                                 ColunasSerie("VL_RETIDO") +
                                 ColunasSerie("VL_DEPOSITO") + ") VALUES (?" + marcas(39) + ")");
  // One key marker plus 15: thirteen monthly values, the annual other-income value and its
  // description, filled at positions 0 to 15.
  IStatement* isento = prepara("INSERT INTO ISENTOS (E_TOLV_ITEM_DK" + ColunasSerie("VL_RIP65") +
                               ", VL_ANUAL_OUTRO, VL_ANUAL_DESCOUTRO) VALUES (?" + marcas(15) + ")");
  IMessageMetadata* mLinha = linha->getInputMetadata(&st);
  IMessageMetadata* mJudicial = judicial->getInputMetadata(&st);
  IMessageMetadata* mIsento = isento->getInputMetadata(&st);
  // Each message buffer is laid out from its statement's input metadata once and refilled for
  // every row.
  MensagemDireta inLinha(api, mLinha), inJudicial(api, mJudicial), inIsento(api, mIsento);

  // A fixed seed gives the same lines in the same order on every generation, which keeps timings
  // and output bytes comparable between runs.
  std::mt19937 rng(kSemente);
  for (int i = 1; i <= kLinhas; ++i) {
    // sorte is 0 to 99: below 60 (60%), 60 to 69 (10%), 70 to 84 (15%), 85 to 99 (15%).
    const unsigned sorte = rng() % 100;
    // 0561 persons, 3208 persons, 1708 companies, 3277 both.
    const char* codigo = sorte < 60 ? "0561" : sorte < 70 ? "3208" : sorte < 85 ? "1708" : "3277";
    // 70 to 84 is always a company; for 85 to 99 one extra draw chooses, which is the only case
    // that calls rng() here.
    const bool empresa = sorte >= 70 && (sorte < 85 || (rng() & 1));
    // Companies get 100000000000 + i (twelve digits) and persons 100000000 + i (nine digits up to
    // 500,000 lines), so each line has its own number.
    const QByteArray numero = empresa ? QByteArray::number(100000000000LL + i) : QByteArray::number(100000000 + i);
    inLinha.valor(0, int32_t(i));
    inLinha.texto(1, codigo);
    inLinha.texto(2, empresa ? "2" : "1");
    inLinha.texto(3, numero);
    inLinha.texto(4, (empresa ? "EMPRESA BENEFICIÁRIA " : "Beneficiário de Teste ") + numero);
    // The draw is whole cents, scaled by 100 into the stored unit: a draw of 1234 cents becomes
    // 123400.
    const int64_t salario = int64_t(1000 + rng() % 900000) * 100;  // whole cents, as typed
    for (int m = 0; m < 13; ++m) {
      inLinha.valor(unsigned(5 + m), salario);
      // The deduction is 11% with the fraction of a cent dropped: 123400 * 11 / 100 = 13574, then
      // / 100 * 100 = 13500. It is zero in the thirteenth slot.
      inLinha.valor(unsigned(18 + m), m == 12 ? int64_t(0) : salario * 11 / 100 / 100 * 100);
      // The withheld value is 15% cut the same way: 123400 gives 18510, stored as 18500.
      inLinha.valor(unsigned(31 + m), salario * 15 / 100 / 100 * 100);
    }
    linha->execute(&st, api.tra, mLinha, inLinha.dados(), nullptr, nullptr);
    // Every tenth line, if it is a person, gets a judicial row: across the three series of
    // thirteen, only the first three months of each (m % 13 < 3) carry half the salary.
    if (!empresa && i % 10 == 0) {
      inJudicial.valor(0, int32_t(i));
      for (int m = 0; m < 39; ++m) inJudicial.valor(unsigned(1 + m), m % 13 < 3 ? salario / 2 : int64_t(0));
      judicial->execute(&st, api.tra, mJudicial, inJudicial.dados(), nullptr, nullptr);
    }
    // Every fifth line, if it is a person, gets an exempt row: twelve months of 19000000, a zero
    // thirteenth, 5000000 as the annual other value, and a description.
    if (!empresa && i % 5 == 0) {
      inIsento.valor(0, int32_t(i));
      for (int m = 0; m < 13; ++m) inIsento.valor(unsigned(1 + m), m < 12 ? int64_t(19000000) : int64_t(0));
      inIsento.valor(14, int64_t(5000000));
      inIsento.texto(15, "Prêmio de loteria");
      isento->execute(&st, api.tra, mIsento, inIsento.dados(), nullptr, nullptr);
    }
    // commitRetaining every 50,000 lines makes the work durable while keeping the same transaction
    // and its prepared statements usable.
    if (i % 50000 == 0) api.tra->commitRetaining(&st);
  }
  for (IMessageMetadata* m : {mLinha, mJudicial, mIsento}) m->release();
  for (IStatement* s : {linha, judicial, isento}) s->free(&st);
}

// The beneficiary block formatted straight from the engine's message buffer.
class Bruto {
 public:
  // Keeps the connection by reference, so the ApiDireta has to outlive the Bruto.
  Bruto(ApiDireta& api, const QString& saida) : m_api(api), m_arquivo(saida) {}

  // The MD5 of the block written.
  QByteArray Gera() {
    if (!m_arquivo.open(QIODevice::WriteOnly)) return {};
    ThrowStatusWrapper& st = m_api.st;
    CarregaCodigos();
    // ":FONTE" is replaced in the text with 1, the source every generated line has, because the
    // statement is run bare without named parameters.
    const QByteArray sql = TBlocoBeneficiariosDeclarante::ConsultaLinhas().replace(":FONTE", "1").toLatin1();
    IStatement* stmt = m_api.att->prepare(&st, m_api.tra, 0, sql.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    m_meta = stmt->getOutputMetadata(&st);
    m_linha.resize(m_meta->getMessageLength(&st));
    IResultSet* rs = stmt->openCursor(&st, m_api.tra, nullptr, nullptr, m_meta, 0);
    // A column the statement lacks gets -1, and Nulo treats -1 as null, so its text reads empty
    // and its values zero.
    const int cCodigo = Indice("TRIB_TRIBU"), cTipo = Indice("E_IN_PF_PJ"), cNumero = Indice("E_NR_PF_PJ"),
              cNome = Indice("NM_NM_EMPR"), cLaudo = Indice("DATA_LAUDO"), cJudicial = Indice("J_E_TOLV_ITEM"),
              cTitSoc = Indice("VL_ANUAL_TITSOC"), cLucDiv = Indice("VL_ANUAL_LUCDIV"), cOutro = Indice("VL_ANUAL_OUTRO"),
              cDesc = Indice("VL_ANUAL_DESCOUTRO");
    const auto pessoa = Registros({"RTRT VL_RENDIME", "RTPO VL_DEDUCAO_PO", "RTPP VL_DEDUCAO_PP", "RTDP VL_DEDUCAO_DP",
                                   "RTPA VL_DEDUCAO_PA", "RTIRF VL_RETIDO", "RIMOG VL_MOLESTIA"});
    const auto judiciais = Registros({"CJAA J_VL_ANOANTERIOR", "CJAC J_VL_ANOATUAL", "ESRT J_VL_RENDIME", "ESPO J_VL_DEDUCAO_PO",
                                      "ESPP J_VL_DEDUCAO_PP", "ESDP J_VL_DEDUCAO_DP", "ESPA J_VL_DEDUCAO_PA", "ESIR J_VL_RETIDO",
                                      "ESDJ J_VL_DEPOSITO"});
    const auto isentos = Registros({"RIP65 VL_RIP65", "RIDAC VL_DAC", "RIIRP VL_PDV", "RIAP VL_AP"});
    // The copa record reads only twelve months; its thirteenth field is written empty.
    const auto copa = Registros({"RIVC VL_COPA"}, 12);
    const auto bolsa = Registros({"RIBMR VL_BOLSA"});
    const auto empresa = Registros({"RTRT VL_RENDIME", "RTIRF VL_RETIDO"});
    QByteArray bloco;
    QString codigoAtual;
    const Codigo* codigo = nullptr;
    bool primeiro = true;
    // An IDREC is written whenever a row's code differs from the row before, so rows of one code
    // must arrive together to share a single IDREC.
    while (rs->fetchNext(&st, m_linha.data()) == Firebird::IStatus::RESULT_OK) {
      const QString cod = TextoEm(cCodigo);
      if (primeiro || cod != codigoAtual) {
        primeiro = false;
        codigoAtual = cod;
        // A code CODRET does not list gets no IDREC, and its rows are skipped just below.
        codigo = m_codigos.contains(cod) ? &m_codigos[cod] : nullptr;
        if (codigo) bloco += "IDREC|" + cod.toLatin1() + "|\r\n";
      }
      const QString tipo = TextoEm(cTipo);
      const QString numero = TextoEm(cNumero);
      // Rows whose number is empty or does not start with a digit are skipped as well.
      if (!codigo || numero.isEmpty() || !numero[0].isDigit()) continue;
      if (tipo == u"1" && codigo->pfPj != u"J") {
        // Persons are zero-padded to nine digits and given their two CPF check digits.
        const QString base = numero.rightJustified(9, u'0');
        bloco += "BPFDEC|" + (base + TCpf::CalculaDVCpf(base)).toLatin1() + '|' +
                 Cp1252::codifica(NormalizaTextoArquivo(TextoEm(cNome), true)) + '|';
        // The laudo date is written as yyyymmdd only for years up to 2013 and not 1899-12-30; for
        // example, 2013-05-07 becomes 20130507.
        if (codigo->molestia && !Nulo(cLaudo)) {
          unsigned a, m, d;
          m_api.util->decodeDate(*reinterpret_cast<const ISC_DATE*>(&m_linha[m_offsets[cLaudo]]), &a, &m, &d);
          if (a <= 2013 && !(a == 1899 && m == 12 && d == 30)) bloco += QByteArray::number(a * 10000 + m * 100 + d);
        }
        bloco += "|\r\n";
        for (const Registro& r : pessoa) Mensal(bloco, r);
        // Judicial records go out only for sub judice codes and when the row's judicial key is not
        // null.
        if (codigo->subJudice && !Nulo(cJudicial))
          for (const Registro& r : judiciais) Mensal(bloco, r);
        for (const Registro& r : isentos) Mensal(bloco, r);
        Mensal(bloco, copa[0]);
        Mensal(bloco, bolsa[0]);
        // -1 means the record has no description column.
        Anual(bloco, "RIPTS", cTitSoc, -1);
        Anual(bloco, "RIL96", cLucDiv, -1);
        Anual(bloco, "RIO", cOutro, cDesc);
      } else if (tipo == u"2" && codigo->pfPj != u"F") {
        bloco += "BPJDEC|" + (numero + TCnpj::CalculaDVCnpj(numero)).toLatin1() + '|' +
                 Cp1252::codifica(NormalizaTextoArquivo(TextoEm(cNome), false)) + "|\r\n";
        for (const Registro& r : empresa) Mensal(bloco, r);
      }
      // The buffer is flushed past 256 KiB, so memory stays flat however many lines there are.
      if (bloco.size() > (1 << 18)) Escreve(bloco);
    }
    Escreve(bloco);
    m_arquivo.close();
    rs->close(&st);
    m_meta->release();
    stmt->free(&st);
    // The digest covers every byte written, in order, for comparison with the writer's block.
    return m_md5.result();
  }

 private:
  struct Codigo {
    QString pfPj;
    bool subJudice = false;
    bool molestia = false;
  };

  void CarregaCodigos() {
    ThrowStatusWrapper& st = m_api.st;
    // A code counts as sub judice when SUBJUDICE is "T", and as allowing a laudo date when
    // RENDIMENTOS_ISENTOS contains '6'.
    const char* sql = "SELECT COD_RETENCAO, PF_PJ_AMBOS, SUBJUDICE, RENDIMENTOS_ISENTOS FROM CODRET WHERE ANO = '2013' AND ANEXO = '0'";
    IStatement* stmt = m_api.att->prepare(&st, m_api.tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
    m_meta = stmt->getOutputMetadata(&st);
    m_linha.resize(m_meta->getMessageLength(&st));
    m_offsets.clear();
    m_nomes.clear();
    IResultSet* rs = stmt->openCursor(&st, m_api.tra, nullptr, nullptr, m_meta, 0);
    while (rs->fetchNext(&st, m_linha.data()) == Firebird::IStatus::RESULT_OK)
      m_codigos.insert(Texto("COD_RETENCAO").trimmed(), {Texto("PF_PJ_AMBOS").trimmed(), Texto("SUBJUDICE").trimmed() == u"T",
                                                          Texto("RENDIMENTOS_ISENTOS").contains(u'6')});
    rs->close(&st);
    m_meta->release();
    stmt->free(&st);
    // Cleared again so no position from this statement survives into lookups against the next one.
    m_offsets.clear();
    m_nomes.clear();
  }

  // Cached by name; the lookup key wraps the C string without copying it. On a miss, the aliases
  // are scanned, the per-column arrays are grown to the column count, and the position is stored.
  // A name that is not found is cached as -1, so it is scanned only once.
  int Indice(const char* nome) {
    const auto achado = m_nomes.constFind(QByteArray::fromRawData(nome, qsizetype(std::strlen(nome))));
    if (achado != m_nomes.cend()) return *achado;
    ThrowStatusWrapper& st = m_api.st;
    const unsigned n = m_meta->getCount(&st);
    for (unsigned i = 0; i < n; ++i)
      if (std::strcmp(m_meta->getAlias(&st, i), nome) == 0) {
        m_offsets.resize(n);
        m_nulos.resize(n);
        m_tipos.resize(n);
        m_tamanhos.resize(n);
        m_offsets[i] = m_meta->getOffset(&st, i);
        m_nulos[i] = m_meta->getNullOffset(&st, i);
        // The low bit of the engine's type code is the nullable flag, so it is cleared before the
        // type is compared.
        m_tipos[i] = m_meta->getType(&st, i) & ~1u;
        m_tamanhos[i] = m_meta->getLength(&st, i);
        m_nomes.insert(QByteArray(nome), int(i));
        return int(i);
      }
    m_nomes.insert(QByteArray(nome), -1);
    return -1;
  }
  // A negative index counts as null; otherwise the column's 2-byte null indicator is read, and
  // nonzero means null.
  bool Nulo(int i) const { return i < 0 || *reinterpret_cast<const short*>(&m_linha[m_nulos[i]]) != 0; }
  QString Texto(const char* nome) { return TextoEm(Indice(nome)); }
  QString TextoEm(int i) const {
    if (Nulo(i)) return {};
    const unsigned char* p = &m_linha[m_offsets[i]];
    // Fixed-length text is padded to its full length, hence trimmed; variable text is read by its
    // 2-byte length prefix and kept as it is.
    if (m_tipos[i] == SQL_TEXT) return QString::fromUtf8(reinterpret_cast<const char*>(p), m_tamanhos[i]).trimmed();
    const uint16_t n = *reinterpret_cast<const uint16_t*>(p);
    return QString::fromUtf8(reinterpret_cast<const char*>(p + 2), n);
  }
  // Reads the column as a 64-bit scaled integer; null gives 0.
  int64_t Valor(int i) const { return Nulo(i) ? 0 : *reinterpret_cast<const int64_t*>(&m_linha[m_offsets[i]]); }
  // Rounds ten-thousandths to cents half away from zero: 123456 → (123456 + 50) / 100 = 1235, and
  // -123456 → -1235. A zero writes only the separator.
  static void Centavos(QByteArray& b, int64_t dezMil) {
    const int64_t c = (dezMil + (dezMil < 0 ? -50 : 50)) / 100;
    if (c != 0) b += QByteArray::number(qlonglong(c));
    b += '|';
  }
  // A value record's identifier and the positions of its thirteen columns, located once.
  struct Registro {
    QByteArray id;
    int meses = 13;
    int colunas[13] = {};
  };
  // Each pair is "ID PREFIX": "RTRT VL_RENDIME" gives id RTRT and the columns VL_RENDIME_JAN
  // through VL_RENDIME_13. All thirteen positions are looked up even when fewer months are read.
  std::vector<Registro> Registros(std::initializer_list<const char*> pares, int meses = 13) {
    static const char* const kMeses[13] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ", "13"};
    std::vector<Registro> r;
    for (const char* par : pares) {
      const QByteArray p(par);
      Registro reg;
      reg.id = p.left(p.indexOf(' '));
      reg.meses = meses;
      for (int m = 0; m < 13; ++m) reg.colunas[m] = Indice((p.mid(p.indexOf(' ') + 1) + '_' + kMeses[m]).constData());
      r.push_back(reg);
    }
    return r;
  }
  // The record is left out when its months sum to zero or less. Otherwise thirteen fields follow
  // the id, those past meses left empty: copa writes twelve amounts, then one bare '|'.
  void Mensal(QByteArray& b, const Registro& r) {
    int64_t v[13] = {};
    int64_t soma = 0;
    for (int m = 0; m < r.meses; ++m) soma += v[m] = Valor(r.colunas[m]);
    if (soma <= 0) return;
    b += r.id;
    b += '|';
    for (int m = 0; m < 13; ++m) {
      if (m < r.meses) Centavos(b, v[m]);
      else b += '|';
    }
    b += "\r\n";
  }
  // Left out when the value is zero or less; a description, when given, follows the amount as its
  // own field.
  void Anual(QByteArray& b, const char* id, int coluna, int descricao) {
    const int64_t v = Valor(coluna);
    if (v <= 0) return;
    b += id;
    b += '|';
    Centavos(b, v);
    if (descricao >= 0) b += Cp1252::codifica(NormalizaTextoArquivo(TextoEm(descricao), false)) + '|';
    b += "\r\n";
  }
  // Every flush goes to the file, the digest and the byte count alike, so the three stay in step;
  // the buffer is emptied for reuse.
  void Escreve(QByteArray& bloco) {
    m_arquivo.write(bloco);
    m_md5.addData(bloco);
    m_bytes += bloco.size();
    bloco.resize(0);
  }

  ApiDireta& m_api;
  IMessageMetadata* m_meta = nullptr;
  std::vector<unsigned char> m_linha;
  std::vector<unsigned> m_offsets, m_nulos, m_tipos, m_tamanhos;
  QHash<QByteArray, int> m_nomes;
  QHash<QString, Codigo> m_codigos;
  QFile m_arquivo;
  QCryptographicHash m_md5{QCryptographicHash::Md5};
  int64_t m_bytes = 0;

 public:
  int64_t Bytes() const { return m_bytes; }
};

}  // namespace

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  PreparaProcesso();
  QCoreApplication app(argc, argv);
  QTemporaryDir pasta;
  const QString dados = pasta.path() + QStringLiteral("/DADOS");
  QDir().mkpath(dados);
  QDir().mkpath(pasta.path() + QStringLiteral("/saida"));
  TTolv tolv;
  tolv.GetContribuinte().SetNi(kCnpj);
  tolv.SetAnoCalendario(QStringLiteral("2013"));
  // TOLV_BANCO_BANCADA names a database generated before, kept between runs.
  const QString guardado = qEnvironmentVariable("TOLV_BANCO_BANCADA");
  const bool reusa = !guardado.isEmpty() && QFile::exists(guardado);
  // When the variable is set, the database is that path itself, not a copy: a fresh generation
  // writes straight into it, and a kept one is used there.
  const QString banco = !guardado.isEmpty() ? guardado : dados + u'/' + tolv.GetNomeBancoDeclaracao();
  if (!reusa && !QFile::copy(CaminhoConstrucao(TOLV_BANCOS_CONSTRUIDOS "/TOLV2014PD.FDB"), banco)) {
    std::fprintf(stderr, "não foi possível copiar o banco modelo\n");
    return 1;
  }
  QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);
  Pastas::definePrograma(pasta.path());
  try {
    QElapsedTimer relogio;
    if (!reusa) {
      // Forced writes are off during generation and turned on for the timed rounds, as a user's
      // database has them.
      bd::Servicos::defineEscritaForcada(banco, false);
      relogio.start();
      Gera(banco);
      std::printf("declaração gerada: %d linhas em %.1f s\n", kLinhas, Segundos(relogio));
    }

    bd::Servicos::defineEscritaForcada(banco, true);
    std::printf("%s\n", qPrintable(bancada::ModoEscrita({banco})));

    QByteArray bruto;
    int64_t bytesBrutos = 0;
    PedidoGravacao pedido;
    pedido.Arquivo = pasta.path() + QStringLiteral("/saida/") + ArquivoDeclaracao::Nome(tolv);
    pedido.Banco = banco;
    pedido.Uf = QStringLiteral("SP");
    int chamadas = 0;
    long rssAntes = 0, pico = 0;
    QByteArray bytes;
    bool iguais = true;
    bool falhou = false;
    const bancada::Rodadas rodadas = bancada::Alterna(
        bancada::QuantasRodadas(5),
        [&] {
          // Removed before each round, so every round writes a new file rather than meeting one
          // already there.
          QFile::remove(pedido.Arquivo);
          TArquivoTolv arquivo;
          // Free space is reported as 2^40 bytes, so the space check never stops the write.
          arquivo.DefineEspacoLivre([](const QString&) { return int64_t(1) << 40; });
          chamadas = 0;
          arquivo.GetGanchos().Progresso = [&](int64_t, int64_t) { ++chamadas; };
          rssAntes = MemoriaKb("VmRSS");
          ZeraPico();
          QElapsedTimer r;
          r.start();
          const ResultadoGravacao resultado = arquivo.GravaArquivo(pedido, tolv);
          const double t = Segundos(r);
          pico = MemoriaKb("VmHWM");
          if (!resultado.Gravada()) {
            std::fprintf(stderr, "gravação falhou (%d): %s\n", resultado.Codigo(), qPrintable(resultado.falha));
            falhou = true;
          }
          QFile gravado(pedido.Arquivo);
          gravado.open(QIODevice::ReadOnly);
          bytes = gravado.readAll();
          // The writer's block runs from the first IDREC (the +2 skips the CRLF before it) to the
          // start of FIMTOLV. The comparison is skipped while no bare round has left its digest.
          const qsizetype inicio = bytes.indexOf("\r\nIDREC|") + 2;
          const qsizetype fim = bytes.indexOf("FIMTOLV|\r\n");
          if (!bruto.isEmpty())
            iguais = iguais && QCryptographicHash::hash(bytes.mid(inicio, fim - inicio), QCryptographicHash::Md5) == bruto;
          return t;
        },
        [&] {
          // Each bare round opens its own connection and writes its own file, as the writer's
          // round does.
          ApiDireta api(banco);
          Bruto b(api, pasta.path() + QStringLiteral("/saida/bruto.txt"));
          QElapsedTimer r;
          r.start();
          bruto = b.Gera();
          const double t = Segundos(r);
          bytesBrutos = b.Bytes();
          return t;
        });
    if (falhou) return 1;
    const bancada::Rodada meio = rodadas.Meio();
    std::printf("busca bruta formatada: %d linhas, %.1f MB em %.2f s, %.0f linhas por segundo\n", kLinhas,
                bytesBrutos / 1e6, meio.direta, kLinhas / meio.direta);
    std::printf("gravador: %d linhas, arquivo de %.1f MB com envelope em %.2f s, %.0f linhas por segundo, %.1f MB/s "
                "(%d avisos de progresso)\n",
                kLinhas, bytes.size() / 1e6, meio.programa, kLinhas / meio.programa, bytes.size() / 1e6 / meio.programa,
                chamadas);
    rodadas.Imprime("gravador/busca bruta", "0.5");
    std::printf("bytes do bloco iguais em todas as rodadas: %s\n", iguais ? "sim" : "NÃO");
    std::printf("memória: %.1f MB antes, pico de %.1f MB durante a gravação (%+.1f MB)\n", rssAntes / 1024.0,
                pico / 1024.0, (pico - rssAntes) / 1024.0);
  } catch (const bd::ErroBanco& e) {
    std::fprintf(stderr, "falha: %s\n", e.what());
    return 1;
  } catch (const FbException& e) {
    char texto[1024];
    Firebird::fb_get_master_interface()->getUtilInterface()->formatStatus(texto, sizeof texto, e.getStatus());
    std::fprintf(stderr, "falha: %s\n", texto);
    return 1;
  }
  Pastas::definePrograma({});
  return 0;
}
