/*
 * Reads the declaration's summary through two sequential statements on one read-write transaction
 * the object owns: a fixed one for retention codes, and one whose text Fontes builds from its
 * flags. A database error is caught and handed back in `falha`, and the rows read before it are
 * still returned. Renova closes both statements and commits.
 */
#include "nucleo/colecoes/LeituraResumo.h"

#include "nucleo/valores/Cnpj.h"
#include "nucleo/valores/Cpf.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"

LeituraResumo::LeituraResumo(bd::Conexao& conexao)
    : m_transacao(std::make_unique<bd::Transacao>(conexao, bd::OpcoesTransacao::leituraEscrita())),
      m_codigos(std::make_unique<bd::Consulta>(*m_transacao, QStringLiteral("SELECT * FROM BUSCA_CODIGOS_DEC"),
                                               bd::Consulta::Modo::Sequencial)),
      m_detalhe(std::make_unique<bd::Consulta>(*m_transacao, QString(), bd::Consulta::Modo::Sequencial)) {}

// The statements were built on the transaction, so they are released before it.
LeituraResumo::~LeituraResumo() {
  m_codigos.reset();
  m_detalhe.reset();
  m_transacao.reset();
}

void LeituraResumo::Renova() {
  m_codigos->fecha();
  m_detalhe->fecha();
  // The commit is skipped when the transaction is not active.
  if (m_transacao->ativa()) m_transacao->commitRetendo();
}

std::vector<LeituraResumo::Fonte> LeituraResumo::Fontes(bool fundos, bool processos,
                                                        std::optional<bd::ErroBanco>& falha) {
  QString sql = QStringLiteral("select * from BUSCA_RESUMOS\n");
  // With fundos false and processos true the filter becomes "where ((IN_TIPO = 0) and (FONTE_DK =
  // 1)) or IN_TIPO = 1": the declarant's own kind 0 row plus every kind 1 row.
  sql += fundos ? QStringLiteral("where IN_TIPO = 0") : QStringLiteral("where ((IN_TIPO = 0) and (FONTE_DK = 1))");
  if (processos) sql += QStringLiteral("\nor IN_TIPO = 1");
  m_detalhe->defineSql(sql);
  std::vector<Fonte> fontes;
  try {
    for (m_detalhe->abre(); !m_detalhe->eof(); m_detalhe->proximo()) {
      const bd::Consulta& q = *m_detalhe;
      Fonte f;
      f.declarante = q.campo(QStringLiteral("FONTE_DK")).inteiro() == 1;
      f.tipo = q.campo(QStringLiteral("IN_TIPO")).inteiro();
      if (!f.declarante) {
        const QString base = q.campo(QStringLiteral("NR_PF_PJ")).texto().trimmed();
        const QString pfPj = q.campo(QStringLiteral("IN_PF_PJ")).texto();
        // Only a base of the expected length for its kind gets its computed check digits appended
        // and is formatted; any other base is shown as read.
        if (pfPj == u"1" && base.size() == 9)
          f.numero = TCpf::FormataCpf(base + TCpf::CalculaDVCpf(base));
        else if (pfPj == u"2" && base.size() == 12)
          f.numero = TCnpj::FormataCnpj(base + TCnpj::CalculaDVCnpj(base));
        else
          f.numero = base;
        f.nome = q.campo(QStringLiteral("NM_NM_EMPR")).texto().trimmed();
      }
      f.beneficiarios = q.campo(QStringLiteral("TOT_BENEF")).inteiro64();
      // One value per entry of kCamposValores, in its order.
      for (const char* campo : kCamposValores) f.valores.push_back(q.campo(QString::fromLatin1(campo)).dezMilesimos());
      fontes.push_back(std::move(f));
    }
  } catch (const bd::ErroBanco& e) {
    falha = e;
  }
  // Closed on both the normal and the failing path, so the next call opens the statement again.
  m_detalhe->fecha();
  return fontes;
}

std::vector<LeituraResumo::Codigo> LeituraResumo::Codigos(std::optional<bd::ErroBanco>& falha) {
  std::vector<Codigo> codigos;
  try {
    for (m_codigos->abre(); !m_codigos->eof(); m_codigos->proximo())
      codigos.push_back({m_codigos->campo(QStringLiteral("COD_RETENCAO")).texto().trimmed(),
                         m_codigos->campo(QStringLiteral("RESUMO")).texto().trimmed()});
  } catch (const bd::ErroBanco& e) {
    falha = e;
  }
  m_codigos->fecha();
  return codigos;
}
