#include "plataforma/bd/Servicos.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Interno.h"
#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/ConferenciaBanco.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/PastaSegura.h"

using namespace Firebird;

namespace bd {

namespace {

void acrescentaTexto(QByteArray& spb, char tag, const QByteArray& texto) {
  spb.append(tag);
  spb.append(char(texto.size()));
  spb.append(texto);
}

void acrescentaInteiro(QByteArray& spb, char tag, int32_t valor) {
  spb.append(tag);
  for (int i = 0; i < 4; ++i) spb.append(char((valor >> (8 * i)) & 0xff));
}

// Runs one action of the service manager and waits for it to finish.
void executaAcao(const QByteArray& acao) {
  QByteArray conexao;
  conexao.append(char(isc_spb_version));
  conexao.append(char(isc_spb_current_version));
  acrescentaTexto(conexao, char(isc_spb_user_name), "sysdba");
  acrescentaTexto(conexao, char(isc_spb_password), "quintapel");
  interno::protegido([&] {
    interno::Status st;
    interno::RetomaSinais retoma;
    IService* servico = interno::provedor()->attachServiceManager(
        st.get(), "service_mgr", unsigned(conexao.size()),
        reinterpret_cast<const unsigned char*>(conexao.constData()));
    try {
      servico->start(st.get(), unsigned(acao.size()), reinterpret_cast<const unsigned char*>(acao.constData()));
      const unsigned char pede[] = {isc_info_svc_line};
      unsigned char resposta[1024];
      for (;;) {
        servico->query(st.get(), 0, nullptr, sizeof pede, pede, sizeof resposta, resposta);
        if (resposta[0] != isc_info_svc_line) break;
        const int tamanho = resposta[1] | (resposta[2] << 8);
        if (tamanho == 0) break;
      }
      servico->detach(st.get());
    } catch (...) {
      servico->release();
      throw;
    }
  });
}

QByteArray inicioPropriedades(const QString& arquivo) {
  QByteArray acao;
  acao.append(char(isc_action_svc_properties));
  const QByteArray nome = QFile::encodeName(arquivo);
  acao.append(char(isc_spb_dbname));
  acao.append(char(nome.size() & 0xff));
  acao.append(char((nome.size() >> 8) & 0xff));
  acao.append(nome);
  return acao;
}

}  // namespace

void Servicos::defineEscritaForcada(const QString& arquivo, bool ligada) {
  // The service opens the file by its path: checked right before, as an attachment is.
  Conexao::exigeConferido(arquivo);
  QByteArray acao = inicioPropriedades(arquivo);
  acao.append(char(isc_spb_prp_write_mode));
  acao.append(char(ligada ? isc_spb_prp_wm_sync : isc_spb_prp_wm_async));
  executaAcao(acao);
}

void Servicos::defineBuffersPagina(const QString& arquivo, int paginas) {
  Conexao::exigeConferido(arquivo);
  QByteArray acao = inicioPropriedades(arquivo);
  acrescentaInteiro(acao, char(isc_spb_prp_page_buffers), paginas);
  executaAcao(acao);
}

// The tools take a plain local path: the engine inside them opens the file itself, serverless.
namespace {

// Generous for a sound database of that size on a slow disk, and still an end.
ExecucaoServico ComLimite(ExecucaoServico servico, qint64 tamanho) {
  servico.defineLimite(Servicos::kLimiteMinimo + int(tamanho / (1 << 20)) * Servicos::kLimitePorMB);
  return servico;
}

// The database's size, from the file its check opened: the tool opens it by its path, so below the
// program folder it is looked at from the folder's descriptor right before, as an attachment is,
// and refused unless a plain file of one name, the user's or the install's. A name that is not there
// is left for the tool to tell in its words.
qint64 TamanhoConferido(const QString& arquivo) {
  const AberturaSegura::Abertura aberto = ConferenciaBanco::AbreLeitura(arquivo);
  if (aberto.recusado)
    throw ErroBanco::Recusa(QStringLiteral("Não foi possível abrir o banco de dados %1: %2")
                                .arg(QDir::toNativeSeparators(arquivo), aberto.Explicacao()),
                            aberto.codigo);
  struct stat info {};
  return aberto.aberto() && ::fstat(aberto.arquivo.fd(), &info) == 0 ? qint64(info.st_size) : 0;
}

uint16_t Palavra(const QByteArray& b, int pos) { return uint16_t(uint8_t(b[pos]) | (uint8_t(b[pos + 1]) << 8)); }
uint32_t Dupla(const QByteArray& b, int pos) { return uint32_t(Palavra(b, pos)) | (uint32_t(Palavra(b, pos + 2)) << 16); }

}  // namespace

QString Servicos::confereCabecalho(const QString& arquivo) {
  // The first page of a database of this engine: page kind, page size, on-disk structure and the
  // cache the database asks for, at their places in the header page.
  constexpr int kTipo = 0, kTamanhoPagina = 16, kEstrutura = 18, kBuffers = 68;
  constexpr uint8_t kPaginaCabecalho = 1;
  constexpr uint16_t kEstruturaDoMotor = 0x8000 | 12;
  const QString nome = QDir::toNativeSeparators(arquivo);
  // Never waits on a pipe under the name: only a plain file is read, below the program folder the
  // one its check found (never through a link, the user's or the install's).
  const AberturaSegura::Abertura aberto = ConferenciaBanco::AbreLeitura(arquivo);
  if (!aberto.aberto()) {
    if (aberto.recusado && PastaSegura::AbaixoDoPrograma(arquivo))
      return QStringLiteral("Não foi possível abrir o banco de dados %1: %2").arg(nome, aberto.Explicacao());
    if (aberto.recusado) return QStringLiteral("O arquivo %1 não é um banco de dados.").arg(nome);
    return QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nome, aberto.motivo);
  }
  QFile f;
  if (!f.open(aberto.arquivo.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
    return QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(nome, f.errorString());
  const QByteArray cabecalho = f.read(kBuffers + 4);
  const uint16_t pagina = cabecalho.size() == kBuffers + 4 ? Palavra(cabecalho, kTamanhoPagina) : 0;
  if (cabecalho.size() < kBuffers + 4 || uint8_t(cabecalho[kTipo]) != kPaginaCabecalho ||
      (pagina != 4096 && pagina != 8192 && pagina != 16384 && pagina != 32768) || f.size() < pagina)
    return QStringLiteral("O arquivo %1 não é um banco de dados.").arg(nome);
  if (Palavra(cabecalho, kEstrutura) != kEstruturaDoMotor)
    return QStringLiteral("O arquivo %1 não é um banco de dados desta versão do programa.").arg(nome);
  const uint32_t buffers = Dupla(cabecalho, kBuffers);
  if (buffers > uint32_t(kMaximoBuffers))
    return QStringLiteral("O cabeçalho do banco de dados %1 está danificado: pede %2 páginas de memória.").arg(nome).arg(buffers);
  return {};
}

std::optional<bool> Servicos::escritaForcadaNoCabecalho(const QString& arquivo) {
  constexpr int kFlags = 42;
  constexpr uint16_t kEscritaForcada = 0x2;
  if (!confereCabecalho(arquivo).isEmpty()) return std::nullopt;
  const AberturaSegura::Abertura aberto = ConferenciaBanco::AbreLeitura(arquivo);
  QFile f;
  if (!aberto.aberto() || !f.open(aberto.arquivo.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
    return std::nullopt;
  const QByteArray cabecalho = f.read(kFlags + 2);
  if (cabecalho.size() < kFlags + 2) return std::nullopt;
  return (Palavra(cabecalho, kFlags) & kEscritaForcada) != 0;
}

ExecucaoServico Servicos::consertaBanco(const QString& arquivo) {
  return ComLimite(ExecucaoServico(QStringLiteral("gfix"), {QStringLiteral("-mend"), QStringLiteral("-ignore"), arquivo}),
                   TamanhoConferido(arquivo));
}

ExecucaoServico Servicos::validaBanco(const QString& arquivo) {
  return ComLimite(ExecucaoServico(QStringLiteral("gfix"), {QStringLiteral("-validate"), QStringLiteral("-full"),
                                                            QStringLiteral("-ignore"), arquivo}),
                   TamanhoConferido(arquivo));
}

ExecucaoServico Servicos::copiaBanco(const QString& arquivo, int copia) {
  ExecucaoServico servico(QStringLiteral("gbak"), {QStringLiteral("-b"), QStringLiteral("-v"), arquivo, QStringLiteral("stdout")});
  servico.defineSaida(copia);
  return ComLimite(std::move(servico), TamanhoConferido(arquivo));
}

ExecucaoServico Servicos::restauraBanco(int copia, qint64 tamanhoCopia, const QString& destino, int buffers) {
  ExecucaoServico servico(QStringLiteral("gbak"), {QStringLiteral("-rep"), QStringLiteral("-bu"), QString::number(buffers),
                                                   QStringLiteral("-v"), QStringLiteral("stdin"), destino});
  servico.defineEntrada(copia);
  return ComLimite(std::move(servico), tamanhoCopia);
}

QStringList Servicos::achadosValidacao(const QStringList& saida) {
  QStringList achados;
  bool resumo = false;
  for (const QString& linha : saida) {
    QString t = linha.simplified();
    if (t.startsWith(QStringLiteral("Summary of validation errors"), Qt::CaseInsensitive)) {
      resumo = true;
      continue;
    }
    if (resumo && t.startsWith(QStringLiteral("Number of"), Qt::CaseInsensitive)) achados << t.replace(QStringLiteral(" :"), QStringLiteral(":"));
  }
  return achados;
}

}  // namespace bd
