#pragma once

// Lines of the declarant made by the database itself, and the bare fetch of a list statement
// through the engine's OO API: what the benchmarks that walk lines measure against.

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "ApiDireta.h"
#include "Bancada.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Script.h"
#include "plataforma/bd/Transacao.h"

namespace linhas_geradas {

using Firebird::IMessageMetadata;
using Firebird::IResultSet;
using Firebird::IStatement;
using Firebird::ThrowStatusWrapper;

using bancada::Segundos;

// Lines made by the database itself, keys from `primeira` on: five codes, a person each, every
// taxable amount set, judicial deposits on one line in seven and exempt income on one in ten.
inline void GeraLinhas(const QString& arquivo, int primeira, int quantidade) {
  static const char* const meses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ", "13"};
  QStringList colunas, valores;
  int k = 0;
  for (const char* serie : {"VL_RENDIME_", "VL_DEDUCAO_", "VL_DEDUCAO_PO_", "VL_DEDUCAO_PP_", "VL_DEDUCAO_DP_", "VL_DEDUCAO_PA_",
                            "VL_RETIDO_", "VL_MOLESTIA_"}) {
    for (const char* mes : meses) {
      colunas << QString::fromLatin1(serie) + QString::fromLatin1(mes);
      valores << QStringLiteral("MOD(:I * 7919 + %1, 10000000) * 0.01").arg(++k * 104729);
    }
  }
  bd::Conexao conexao(arquivo);
  conexao.conecta();
  bd::Transacao transacao(conexao);
  bd::Script(transacao).executa(QStringLiteral(
      "SET TERM ^ ;\n"
      "EXECUTE BLOCK AS DECLARE I INTEGER = %1; BEGIN\n"
      "  WHILE (I < %2) DO BEGIN\n"
      "    INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, %3)\n"
      "    VALUES (:I, 1, DECODE(MOD(:I, 5), 0, '0561', 1, '0588', 2, '3208', 3, '5936', '3533'), '1',\n"
      "            LPAD(100000000 + 7 * :I, 9, '0'), 'BENEFICIARIO DE TESTE', %4);\n"
      "    IF (MOD(:I, 7) = 0) THEN INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK, VL_DEPOSITO_MAR) VALUES (:I, MOD(:I, 10000) * 0.01);\n"
      "    IF (MOD(:I, 10) = 3) THEN INSERT INTO ISENTOS (E_TOLV_ITEM_DK, VL_RIP65_ABR) VALUES (:I, MOD(:I, 1000) * 0.01);\n"
      "    I = I + 1;\n"
      "  END\n"
      "END^\n"
      "SET TERM ; ^\n"
      "ALTER SEQUENCE GEN_TOLV_ITEM_DK RESTART WITH %2;")
                                    .arg(primeira)
                                    .arg(primeira + quantidade)
                                    .arg(colunas.join(u','), valores.join(u',')));
  transacao.commit();
}

// The walk's own statement fetched bare: prepared once, every column of every row read (its
// source, FONTE_DK, is 1), nothing kept; the seconds of its opening and fetching. `primeira`, when
// given, receives the seconds until the first row came.
inline double LeituraDireta(const QString& arquivo, const QString& sql, int& linhas, int64_t& soma,
                            double* primeira = nullptr) {
  ApiDireta api(arquivo);
  ConsultaDireta consulta(api, sql);
  consulta.entrada(QStringLiteral("FONTE_DK"), int32_t(1));
  soma = 0;
  QElapsedTimer relogio;
  relogio.start();
  linhas = int(consulta.leTudo(soma, -1, primeira));
  return Segundos(relogio);
}

// The declarant's header and `quantidade` lines with their income, official pension and withheld
// series, the codes, kinds and amounts drawn from `semente`; inserted bare and committed in batches.
inline void GeraLinhasSorteadas(const QString& arquivo, int quantidade, unsigned semente) {
  ApiDireta api(arquivo);
  ThrowStatusWrapper& st = api.st;
  api.att->execute(&st, api.tra, 0,
                   "UPDATE OR INSERT INTO TOLVS (TOLV_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, IN_NATUREZADECLAR) "
                   "VALUES (1, '2', '114447770001', '2013', 'Empresa de Teste Ltda', 0) MATCHING (TOLV_DK)",
                   3, nullptr, nullptr, nullptr, nullptr);
  const QByteArray sql = "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR" +
                         ColunasSerie("VL_RENDIME") + ColunasSerie("VL_DEDUCAO_PO") + ColunasSerie("VL_RETIDO") +
                         ") VALUES (?, 1, ?, ?, ?, ?" + QByteArray(", ?").repeated(39) + ")";
  IStatement* linha = api.att->prepare(&st, api.tra, 0, sql.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
  IMessageMetadata* meta = linha->getInputMetadata(&st);
  MensagemDireta entrada(api, meta);
  std::mt19937 rng(semente);
  for (int i = 1; i <= quantidade; ++i) {
    const unsigned sorte = rng() % 100;
    const bool empresa = sorte >= 70;
    const QByteArray numero = empresa ? QByteArray::number(100000000000LL + i) : QByteArray::number(100000000 + i);
    entrada.valor(0, int32_t(i));
    entrada.texto(1, sorte < 60 ? "0561" : sorte < 70 ? "3208" : "1708");
    entrada.texto(2, empresa ? "2" : "1");
    entrada.texto(3, numero);
    entrada.texto(4, (empresa ? "EMPRESA BENEFICIÁRIA " : "Beneficiário de Teste ") + numero);
    const int64_t salario = int64_t(1000 + rng() % 900000) * 100;
    for (int m = 0; m < 13; ++m) {
      entrada.valor(unsigned(5 + m), salario);
      entrada.valor(unsigned(18 + m), m == 12 ? int64_t(0) : salario * 11 / 100 / 100 * 100);
      entrada.valor(unsigned(31 + m), salario * 15 / 100 / 100 * 100);
    }
    linha->execute(&st, api.tra, meta, entrada.dados(), nullptr, nullptr);
    if (i % 50000 == 0) api.tra->commitRetaining(&st);
  }
  meta->release();
  linha->free(&st);
}

}  // namespace linhas_geradas
