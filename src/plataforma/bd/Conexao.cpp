#include "plataforma/bd/Conexao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <ibase.h>

#include <sys/stat.h>

#include <algorithm>
#include <utility>
#include <cerrno>
#include <vector>

#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Interno.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/Confianca.h"
#include "plataforma/sistema/ConferenciaBanco.h"
#include "plataforma/sistema/CopiaDescritor.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/GravacaoSegura.h"

using namespace Firebird;

namespace bd {

Conexao::Conexao() : m(std::make_shared<interno::NucleoConexao>()) {}

Conexao::Conexao(const QString& arquivo) : Conexao() { m->arquivo = arquivo; }

Conexao::~Conexao() {
  if (!m) return;
  try {
    m->desconecta();
  } catch (const ErroBanco&) {
    // The attachment is released either way; a destructor has no one to tell.
  }
  m->padrao.reset();  // it holds the connection's core: break the cycle
}

Conexao::Conexao(Conexao&&) noexcept = default;

Conexao& Conexao::operator=(Conexao&& o) noexcept {
  if (this != &o) {
    Conexao velha(std::move(*this));
    m = std::move(o.m);
  }
  return *this;
}

const QString& Conexao::arquivo() const { return m->arquivo; }

void Conexao::defineArquivo(const QString& arquivo) {
  if (m->att) throw ErroBanco(QStringLiteral("O arquivo de uma conexão ativa não pode ser trocado."));
  m->arquivo = arquivo;
}

namespace {

Conexao::DecisaoLimbo& decisaoLimbo() {
  static Conexao::DecisaoLimbo decisao;
  return decisao;
}

// While a decision is taken: the attachments it makes do not decide again.
bool g_decidindo = false;

// The numbers of the transactions in limbo of the attached database, as the engine lists them.
std::vector<int64_t> listaLimbo(IAttachment* att) {
  const unsigned char item = isc_info_limbo;
  std::vector<unsigned char> buffer(512);
  for (;;) {
    std::vector<int64_t> numeros;
    interno::protegido([&] {
      interno::Status st;
      att->getInfo(st.get(), 1, &item, unsigned(buffer.size()), buffer.data());
    });
    bool truncado = false;
    for (size_t i = 0; i + 3 <= buffer.size();) {
      const unsigned char codigo = buffer[i];
      if (codigo == isc_info_end) break;
      if (codigo == isc_info_truncated) {
        truncado = true;
        break;
      }
      const auto tamanho = short(isc_portable_integer(buffer.data() + i + 1, 2));
      if (tamanho < 0 || i + 3 + size_t(tamanho) > buffer.size()) {
        truncado = true;
        break;
      }
      if (codigo == isc_info_limbo) numeros.push_back(isc_portable_integer(buffer.data() + i + 3, tamanho));
      i += 3 + size_t(tamanho);
    }
    if (!truncado) return numeros;
    if (buffer.size() >= 65535) throw ErroBanco(QStringLiteral("O banco de dados listou transações pendentes demais."));
    buffer.resize(std::min<size_t>(buffer.size() * 4, 65535));
  }
}

QByteArray numeroNoMotor(int64_t numero) {
  QByteArray bytes;
  // Little-endian, as the engine reads it; four bytes while the number fits.
  const int tamanho = numero > 0x7fffffff ? 8 : 4;
  for (int i = 0; i < tamanho; ++i) bytes.append(char((numero >> (8 * i)) & 0xff));
  return bytes;
}

// Raises what the check of `arquivo` found, if anything.
void falhaConferencia(const QString& arquivo, const AberturaSegura::Abertura& conferencia) {
  if (conferencia.codigo == 0) return;
  const QString nome = QDir::toNativeSeparators(arquivo);
  if (conferencia.recusado)
    throw ErroBanco::Recusa(
        QStringLiteral("Não foi possível abrir o banco de dados %1: %2").arg(nome, conferencia.Explicacao()),
        conferencia.codigo);
  // As the engine's own refusal of the system reads (a name that is not there, a folder on the way
  // that cannot be entered).
  throw ErroBanco(QStringLiteral("Não foi possível abrir o arquivo %1: %2.").arg(nome, conferencia.motivo), 0, 0, {},
                  {}, conferencia.codigo);
}

// The engine refuses a database the user may not write in its own words ("no permission for
// read-write access"): the user reads whose it is and what to do.
ErroBanco semPermissaoDeGravar(const QString& arquivo) {
  struct stat info {};
  const bool visto = ::lstat(QFile::encodeName(arquivo).constData(), &info) == 0;
  const QString dono = visto && info.st_uid != Confianca::Usuario() ? Confianca::NomeUsuario(info.st_uid) : QString();
  const QString explicacao =
      dono.isEmpty()
          ? QStringLiteral("você não tem permissão de gravar no arquivo. Dê ao seu usuário a permissão de gravar nele "
                           "e tente novamente.")
          : QStringLiteral("o arquivo pertence ao usuário %1, e você não tem permissão de gravar nele. Abra-o entrando "
                           "no computador como o usuário %1, ou peça a ele ou a um administrador que lhe dê permissão "
                           "de gravar no arquivo, e tente novamente.")
                .arg(dono);
  return ErroBanco::Recusa(QStringLiteral("Não foi possível abrir o banco de dados %1 para gravação: %2")
                               .arg(QDir::toNativeSeparators(arquivo), explicacao),
                           EACCES);
}

}  // namespace

void Conexao::exigeConferido(const QString& arquivo) {
  if (arquivo.isEmpty()) return;
  falhaConferencia(arquivo, ConferenciaBanco::Confere(arquivo));
}

Conexao::DecisaoLimbo Conexao::defineDecisaoLimbo(DecisaoLimbo decisao) {
  return std::exchange(decisaoLimbo(), std::move(decisao));
}

std::vector<int64_t> Conexao::transacoesEmLimbo(const QString& arquivo) {
  Conexao conexao(arquivo);
  {
    g_decidindo = true;
    const auto fim = qScopeGuard([] { g_decidindo = false; });
    conexao.conecta();
  }
  return listaLimbo(conexao.m->att);
}

void Conexao::conecta() {
  const uint64_t geracao = m->geracao;
  if (!m->att) exigeConferido(m->arquivo);
  try {
    m->conecta();
  } catch (const ErroBanco& e) {
    if (e.codigoGds() == isc_no_priv) throw semPermissaoDeGravar(m->arquivo);
    throw;
  }
  if (m->geracao == geracao || !decisaoLimbo() || g_decidindo) return;
  try {
    encerraLimbo();
  } catch (...) {
    try {
      m->desconecta();
    } catch (const ErroBanco&) {
      // The failure to end what was in limbo is the one to tell.
    }
    throw;
  }
}

void Conexao::encerraLimbo() {
  g_decidindo = true;
  const auto fim = qScopeGuard([] { g_decidindo = false; });
  try {
    const std::vector<int64_t> numeros = listaLimbo(m->att);
    if (numeros.empty()) return;
    std::vector<TransacaoEmLimbo> pendentes;
    {
      Transacao leitura(*this, OpcoesTransacao::somenteLeitura());
      Consulta descricao(leitura, QStringLiteral("SELECT RDB$TRANSACTION_DESCRIPTION FROM RDB$TRANSACTIONS\n"
                                                 "WHERE RDB$TRANSACTION_ID = :NUMERO AND RDB$TRANSACTION_STATE = 1"));
      for (const int64_t numero : numeros) {
        descricao.param(QStringLiteral("NUMERO"), Dado(numero));
        descricao.abre();
        pendentes.push_back({numero, descricao.eof() ? QByteArray() : descricao.campo(1).valor().comoBytes()});
        descricao.fecha();
      }
      leitura.commit();
    }
    for (const TransacaoEmLimbo& t : pendentes) {
      const Desfecho desfecho = decisaoLimbo()(m->arquivo, t);
      const QByteArray numero = numeroNoMotor(t.numero);
      interno::protegido([&] {
        interno::Status st;
        ITransaction* tra = m->att->reconnectTransaction(st.get(), unsigned(numero.size()),
                                                         reinterpret_cast<const unsigned char*>(numero.constData()));
        try {
          desfecho == Desfecho::Confirma ? tra->commit(st.get()) : tra->rollback(st.get());
        } catch (...) {
          tra->release();
          throw;
        }
      });
    }
  } catch (const ErroBanco& e) {
    // The system's refusal stays known to the caller under the wider text.
    throw ErroBanco(QStringLiteral("Não foi possível concluir uma gravação interrompida do banco de dados %1: %2")
                        .arg(m->arquivo, e.mensagem()),
                    e.sqlcode(), e.codigoGds(), e.sqlstate(), {}, e.erroSistema(), e.textoMotor());
  }
}

void Conexao::desconecta() { m->desconecta(); }

bool Conexao::conectada() const { return m->att != nullptr; }

Transacao& Conexao::transacaoPadrao() {
  if (!m->padrao) m->padrao = std::make_unique<Transacao>(*this);
  return *m->padrao;
}

namespace {

int infoInteiro(interno::NucleoConexao& c, unsigned char item) {
  c.exigeConectada();
  return interno::protegido([&] {
    interno::Status st;
    unsigned char buffer[64] = {};
    c.att->getInfo(st.get(), 1, &item, sizeof buffer, buffer);
    if (buffer[0] != item) throw ErroBanco(QStringLiteral("O banco de dados não informou o item %1.").arg(item));
    const int tamanho = buffer[1] | (buffer[2] << 8);
    return int(isc_portable_integer(buffer + 3, short(tamanho)));
  });
}

}  // namespace

bool Conexao::escritaForcada() { return infoInteiro(*m, isc_info_forced_writes) != 0; }

int Conexao::buffersPagina() { return infoInteiro(*m, isc_info_num_buffers); }

bool Conexao::arquivoEmUso(const QString& arquivo) { return interno::arquivoConectado(arquivo); }

void Conexao::fechaAoEncerrar(std::function<void()> fecha) { interno::registraFechamento(std::move(fecha)); }

void Conexao::copiaArquivo(const QString& origem, const QString& destino) {
  if (interno::arquivoConectado(origem))
    throw ErroBanco(QStringLiteral("O banco de dados %1 está aberto e não pode ser copiado.").arg(origem));
  if (interno::arquivoConectado(destino))
    throw ErroBanco(QStringLiteral("O banco de dados %1 está aberto e não pode ser substituído.").arg(destino));
  // Read from the very file that was checked (the template below the program folder: a plain file of
  // one name, the user's or the install's), never through a link nor waiting on a pipe.
  AberturaSegura::Abertura origemConferida = ConferenciaBanco::AbreLeitura(origem);
  if (!origemConferida.aberto()) {
    if (origemConferida.recusado) falhaConferencia(origem, origemConferida);
    throw ErroBanco(QStringLiteral("Não foi possível ler o arquivo %1: %2.").arg(origem, origemConferida.motivo), 0, 0,
                    {}, {}, origemConferida.codigo);
  }
  // The data folder is every user's: a link under the target's name is replaced, never
  // written through; the new name is on the disk with the file before the copy counts as made.
  GravacaoSegura saida(destino);
  saida.SincronizaPasta(true);
  if (!saida.Abre())
    throw ErroBanco(QStringLiteral("Não foi possível criar o arquivo %1: %2.").arg(destino, saida.Erro()));
  // The unfinished temporary file goes with the GravacaoSegura.
  switch (const CopiaDescritor::Resultado r = CopiaDescritor::Copia(origemConferida.arquivo.fd(), saida.Arquivo().handle());
          r.falha) {
    case CopiaDescritor::Falha::Nenhuma:
    case CopiaDescritor::Falha::Parada: break;
    case CopiaDescritor::Falha::Leitura:
      throw ErroBanco(QStringLiteral("Não foi possível ler o arquivo %1: %2.").arg(origem, r.motivo));
    case CopiaDescritor::Falha::Gravacao:
      throw ErroBanco(QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(destino, r.motivo));
  }
  if (!saida.Confirma())
    throw ErroBanco(QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(destino, saida.Erro()));
}

}  // namespace bd
